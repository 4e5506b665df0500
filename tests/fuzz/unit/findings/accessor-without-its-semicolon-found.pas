unit A;
interface
type
  TA = class(TObject)
  published
    procedure SetX(const Value: Integer)    property X: Integer read FX write SetX;
  published
    property Y: Integer read FY write SetX;
  end;
implementation
end.
