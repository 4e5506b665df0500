unit A;
interface
type
  TA = class(TComponent)
    procedure Default;
  private
    FX: Integer;
    procedure SetX(const Value: Integer);
  strict protected
    function GetY: Int64; virtual; abstract;
  public
    constructor Create(AOwner: TComponent); override;
    property X: Integer read FX write SetX;
  published
    property Y: Int64 read GetY;
  end;
implementation
end.
