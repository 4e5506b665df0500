unit Counter;

interface

type
  // Zählt für alle Objekte zusammen.
  TCounter = class(TObject)
  public
    FStep: Integer;
    class var FCount: Integer;
    class procedure SetCount(const Value: Integer); static;
    procedure SetStep(const Value: Integer);
    class property Count: Integer read FCount write SetCount;
    property Step : Integer read FStep write SetStep;
  end;

implementation

class procedure TCounter.SetCount(const Value: Integer);
begin
  FCount := Value;
end;

procedure TCounter.SetStep(const Value: Integer);
begin
  if FStep <> Value then
  begin
    FStep := Value;
  end;
end;

end.
