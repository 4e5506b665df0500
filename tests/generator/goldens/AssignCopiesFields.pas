unit SettingsUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TSettings = class(TPersistent)
  public
    FPort: Integer;
    FHost: string;
    FValue: Variant;
    FLines: TStrings;
    procedure SetPort(const Value: Integer);
    procedure SetHost(const Value: string);
    procedure SetValue(const Value: Variant);
    procedure SetLines(const Value: TStrings);
    function GetCount: Integer;
    procedure Assign(Source: TPersistent); override;
    property Port : Integer read FPort write SetPort;
    property Host : string read FHost write SetHost;
    property Value : Variant read FValue write SetValue;
    property Lines : TStrings read FLines write SetLines;
    property Count : Integer read GetCount;
  end;

implementation

procedure TSettings.SetPort(const Value: Integer);
begin
  if FPort <> Value then
  begin
    FPort := Value;
  end;
end;

procedure TSettings.SetHost(const Value: string);
begin
  if FHost <> Value then
  begin
    FHost := Value;
  end;
end;

procedure TSettings.SetValue(const Value: Variant);
begin
  FValue := Value;
end;

procedure TSettings.SetLines(const Value: TStrings);
begin
  FLines := Value;
end;

function TSettings.GetCount: Integer;
begin
  Result := Default(Integer); // Standard-Rückgabewert
end;

procedure TSettings.Assign(Source: TPersistent);
begin
  if Source is TSettings then
  begin
    FPort := TSettings(Source).FPort;
    FHost := TSettings(Source).FHost;
    FValue := TSettings(Source).FValue;
    // Von Hand kopieren: Lines: TStrings
    // Von Hand kopieren: Count: Integer
  end
  else
    inherited Assign(Source);
end;

end.
