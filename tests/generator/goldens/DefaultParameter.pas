unit SettingsUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TSettings = class(TObject)
  public
    function ReadInteger(const Section, Ident: string; Default: Longint): Longint; virtual;
    function ReadString(const Section, Ident, DEFAULT: string): string;
    function SectionExists(const Section: string): Boolean;
  end;

implementation

function TSettings.ReadInteger(const Section, Ident: string; Default: Longint): Longint;
begin
  Result := System.Default(Longint); // Standard-Rückgabewert
end;

function TSettings.ReadString(const Section, Ident, DEFAULT: string): string;
begin
  Result := System.Default(string); // Standard-Rückgabewert
end;

function TSettings.SectionExists(const Section: string): Boolean;
begin
  Result := Default(Boolean); // Standard-Rückgabewert
end;

end.
