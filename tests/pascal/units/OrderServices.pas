{ ****************************************************************************
  Orders: the order services of the shop, written as library units are.
  **************************************************************************** }
unit Shop.OrderServices;

{$IFDEF FPC}
  {$MODE DELPHI}
{$ENDIF}

interface

uses
  System.SysUtils, System.Classes,
  System.Generics.Collections;

const
  MaxLines = 999;

type
  TOrderState = (osNew, osPaid, osShipped);
  TOrderLine = record
    Article: string;
    Quantity: Integer;
    case Priced: Boolean of
      True: (Price: Currency);
  end;

  EOrderError = class(Exception);

  IOrderService = interface
    ['{0E1A2B3C-4D5E-6F70-8192-A3B4C5D6E7F8}']
    function Count: Integer;
  end;

  TOrder = class;
  TOrderEvent = procedure(Sender: TObject; Order: TOrder) of object;

  /// <summary>
  ///   One order with its lines.
  /// </summary>
  TOrder = class(TPersistent)
  strict private
    FLines: TList<TOrderLine>;
    FState: TOrderState;
    FNumber: string;
    function GetLine(Index: Integer): TOrderLine;
  private
    procedure SetNumber(const Value: string);
  protected
    procedure AssignTo(Dest: TPersistent); override;
  public
    constructor Create;
    destructor Destroy; override;
    procedure AddLine(const AArticle: string; AQuantity: Integer;
      APrice: Currency = 0); overload;
    procedure AddLine(const ALine: TOrderLine); overload;
    {$IFDEF DEBUG}
    procedure Dump(Strings: TStrings);
    {$ENDIF}
    property Lines[Index: Integer]: TOrderLine read GetLine; default;
    property State: TOrderState read FState;
  published
    property Number: string read FNumber write SetNumber;
  end;

  (* The service that takes orders and hands out their numbers. *)
  [ComponentPlatforms($FFFF)]
  TOrderService = class(TInterfacedObject, IOrderService)
  private
    type
      TNumbers = TDictionary<string, TOrder>;
    const
      Prefix = 'ORD-';
    class var FInstances: Integer;
    var
      FOrders: TNumbers;
      FOnChange: TOrderEvent;
  protected
    function Count: Integer;
    procedure Changed(Order: TOrder); virtual;
  public
    constructor Create(const APrefix: string = Prefix);
    destructor Destroy; override;
    function Find(const ANumber: string;
                  out AOrder: TOrder): Boolean;
    function Place(AOrder: TOrder): string; // hands out the number
    class function Instances: Integer; static;
    property OnChange: TOrderEvent read FOnChange write FOnChange;
  end;

implementation

type
  { Keeps the numbers handed out today. }
  TNumberBook = class(TObject)
  public
    procedure Note(const ANumber: string);
  end;

procedure TNumberBook.Note(const ANumber: string);
begin
end;

{ TOrder }

constructor TOrder.Create;
begin
  inherited Create;
  FLines := TList<TOrderLine>.Create;
end;

destructor TOrder.Destroy;
begin
  FLines.Free;
  inherited;
end;

function TOrder.GetLine(Index: Integer): TOrderLine;
begin
  Result := FLines[Index];
end;

procedure TOrder.SetNumber(const Value: string);
begin
  if FNumber = '' then // 'end' in a comment; a string: 'begin'
    FNumber := Value
  else
    raise EOrderError.Create('Number ''' + FNumber + ''' is taken: end.');
end;

procedure TOrder.AssignTo(Dest: TPersistent);
begin
  if Dest is TOrder then
    TOrder(Dest).FNumber := FNumber
  else
    inherited;
end;

procedure TOrder.AddLine(const AArticle: string; AQuantity: Integer; APrice: Currency);
var
  Line: TOrderLine;
begin
  Line.Article := AArticle;
  Line.Quantity := AQuantity;
  Line.Priced := APrice <> 0;
  case Line.Priced of
    True: Line.Price := APrice;
  end;
  AddLine(Line);
end;

procedure TOrder.AddLine(const ALine: TOrderLine);
begin
  try
    FLines.Add(ALine);
  finally
    FState := osNew;
  end;
end;

{$IFDEF DEBUG}
procedure TOrder.Dump(Strings: TStrings);
begin
end;
{$ENDIF}

{ TOrderService }

constructor TOrderService.Create(const APrefix: string);
begin
  FOrders := TNumbers.Create;
  Inc(FInstances);
end;

destructor TOrderService.Destroy;
begin
  FOrders.Free;
  inherited;
end;

function TOrderService.Count: Integer;
begin
  Result := FOrders.Count;
end;

procedure TOrderService.Changed(Order: TOrder);
begin
  if Assigned(FOnChange) then
    FOnChange(Self, Order);
end;

function TOrderService.Find(const ANumber: string; out AOrder: TOrder): Boolean;
begin
  Result := FOrders.TryGetValue(ANumber, AOrder);
end;

function TOrderService.Place(AOrder: TOrder): string;
begin
  Result := Prefix + IntToStr(FOrders.Count + 1);
  AOrder.Number := Result;
  FOrders.Add(Result, AOrder);
  Changed(AOrder);
end;

class function TOrderService.Instances: Integer;
begin
  Result := FInstances;
end;

initialization
  TOrderService.FInstances := 0;
end.
