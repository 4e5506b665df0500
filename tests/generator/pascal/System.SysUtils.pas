{ Stand-in for Delphi's System.SysUtils, so that generated units compile with Free Pascal. }
unit System.SysUtils;

interface

uses
  SysUtils;

implementation

end.
