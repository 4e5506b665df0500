unit A;
interface
type
  TA = class(TComponent)
    procedure SetX(const Value: Integer);
  public
    property X: Integer read FX write SetX;
  published
    property X: Integer read FX write SetX;
  end;
implementation
end.
