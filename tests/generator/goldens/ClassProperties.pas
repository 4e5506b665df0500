unit RegistryUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TRegistry = class(TPersistent)
  private
    class var FLimit: Integer;
    class function GetDefault: TRegistry; static;
    class property Limit : Integer read FLimit write FLimit;
  public
    FName: string;
    class var FCount: Integer;
    procedure SetName(const Value: string);
    class procedure SetCount(const Value: Integer); static;
    class function GetNames(Index: Integer): string; static;
    class procedure SetNames(Index: Integer; const Value: string); static;
    procedure Assign(Source: TPersistent); override;
    property Name : string read FName write SetName;
    class property Count : Integer read FCount write SetCount;
    class property Default : TRegistry read GetDefault;
    class property Names[Index: Integer] : string read GetNames write SetNames; default;
  end;

implementation

procedure TRegistry.SetName(const Value: string);
begin
  if FName <> Value then
  begin
    FName := Value;
  end;
end;

class procedure TRegistry.SetCount(const Value: Integer);
begin
  if FCount <> Value then
  begin
    FCount := Value;
  end;
end;

class function TRegistry.GetNames(Index: Integer): string;
begin
  Result := System.Default(string); // Standard-Rückgabewert
end;

class procedure TRegistry.SetNames(Index: Integer; const Value: string);
begin
end;

class function TRegistry.GetDefault: TRegistry;
begin
  Result := System.Default(TRegistry); // Standard-Rückgabewert
end;

procedure TRegistry.Assign(Source: TPersistent);
begin
  if Source is TRegistry then
  begin
    FName := TRegistry(Source).FName;
  end
  else
    inherited Assign(Source);
end;

end.
