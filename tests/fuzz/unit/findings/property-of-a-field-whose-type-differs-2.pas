unit Shop;

interface

uses
  System.SysUtils, System.Classes;

type
  // Ein Warenkorb fÃ¼r BÃ¼cher.
  TCart = class(TObject)
  private
    FCount: Integerhelper;
    FNote: string; // vom Benutzer
    procedure SetCount(const Value: Integer);
  public
    { Leert den Korb. }
    procedure Clear;
    function Total(Tax: Double;
      Discount: Double): Double; virtual;
    property Count: Integer read FCount write SetCount;
  end;

  TOrder = class(TInterfacedObject)
  public
    FCart: TCarT;
    procedure SetCart(const Value: TCart);
    procedure Send;
    property Cart : TCart read FCart write SetCart;
  end;

implementation

pÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿrocedure TCart.SetCount(const Value: Integer);
begin
  if FCount <> Value then
  bÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿegin
    FCount := Value;
  end;
end;

procedure TCart.Clear;
begin
  FCount := 0;
end;

function TCart.Total(Tax: Double; Discount: Double): Double;
begin
  Result := FCount * Tax - Discount;
end;

procedure TOrder.SetCart(const Value: TCart);
begin
  &FCart := Value;
end;

procedure TOrder.Send;
begin
end;

end.
