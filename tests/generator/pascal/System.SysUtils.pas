{ Stand-in for Delphi's System.SysUtils: re-exports the types of Free Pascal's SysUtils. }
unit System.SysUtils;

interface

uses
  SysUtils;

type
  Exception = SysUtils.Exception;
  TEncoding = SysUtils.TEncoding;
  TBytes = SysUtils.TBytes;
  TFormatSettings = SysUtils.TFormatSettings;

implementation

end.
