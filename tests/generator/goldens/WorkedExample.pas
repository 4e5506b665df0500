unit CounterUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  {=================================================================
    Zählt Dinge.
   =================================================================}
  TCounter = class(TComponent)
  public
    FCount: Integer;
    procedure SetCount(const Value: Integer);
    function Total: Integer;
    property Count : Integer read FCount write SetCount;
  end;

implementation

procedure TCounter.SetCount(const Value: Integer);
begin
  if FCount <> Value then
  begin
    FCount := Value;
  end;
end;

function TCounter.Total: Integer;
begin
  Result := Default(Integer); // Standard-Rückgabewert
end;

end.
