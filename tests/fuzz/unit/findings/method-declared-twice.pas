unit A;
interface
type
  TA = class(TComponent)
    procedure Default;
  private
    FX: Integer;
    procedure SetX(const Value: Integer);
  strict pro-----------------------------------------------------------------------------------------------------tected
    function GetY: Int64; virtual; abstract;
  public
    constructor Create(AOwner: TCom Integer);
  strict pro----ublished
    properttype
  TA = class(TComponent)
    procedure Default;
  priva-------------------------------------------------------------------------------------------------tected
    function GetY: Int64; virtual; abstract;
  public
    constructor Create(AOwner: TComponent); override;
    propnt64; virtual; abstract;
  public
    constructor Create(AOwner: TComponent); override;
    property X: Integer reay Y: Int64 read GetY;
  end;
implementation
end.
