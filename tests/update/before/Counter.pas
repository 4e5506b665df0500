unit Counter;

interface

type
  // Zählt für alle Objekte zusammen.
  TCounter = class(TObject)
  public
    class var FCount: Integer;
    class procedure SetCount(const Value: Integer); static;
    class property Count: Integer read FCount write SetCount;
  end;

implementation

class procedure TCounter.SetCount(const Value: Integer);
begin
  FCount := Value;
end;

end.
