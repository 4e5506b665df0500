unit A;
interface
type
  TA = class(TObject)
    procedure SetX(const Value: Integer)    property X: Integer read FX write SetX;
  end;
implementation
end.