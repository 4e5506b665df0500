unit ConfigErrorUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  EConfigError = class(Exception)
  public
    FKey: string;
    constructor CreateFor(const AKey: string);
    property Key : string read FKey;
  end;

implementation

constructor EConfigError.CreateFor(const AKey: string);
begin
end;

end.
