unit TokenUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TToken = class(TComponent)
  public
    FType: Integer;
    procedure SetType(const Value: Integer);
    function GetBegin(&Of: Integer): string;
    procedure SetBegin(&Of: Integer; const Value: string);
    procedure &End;
    property &Type : Integer read FType write SetType;
    property &Begin[&Of: Integer] : string read GetBegin write SetBegin;
  end;

implementation

procedure TToken.SetType(const Value: Integer);
begin
  if FType <> Value then
  begin
    FType := Value;
  end;
end;

function TToken.GetBegin(&Of: Integer): string;
begin
  Result := Default(string); // Standard-Rückgabewert
end;

procedure TToken.SetBegin(&Of: Integer; const Value: string);
begin
end;

procedure TToken.&End;
begin
end;

end.
