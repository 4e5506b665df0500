unit Shop;

interface

uses
  System.SysUtils, System.Classes;

type
  // Ein Warenkorb für Bücher.
  TCart = class(TObject)
  private
    FCount: Integer;
    FNote: string; // vom Benutzer
    FDiscount: Currency;
    procedure SetCount(const Value: Integer);
    procedure Recalc;
    procedure SetDiscount(const Value: Currency);
  public
    { Leert den Korb. }
    procedure Clear;
    function Total(Tax: Double;
      Discount: Double): Double; virtual;
    property Count: Integer read FCount write SetCount;
    property Discount : Currency read FDiscount write SetDiscount;
  end;

implementation

procedure TCart.SetCount(const Value: Integer);
begin
  if FCount <> Value then
  begin
    FCount := Value;
  end;
end;

procedure TCart.SetDiscount(const Value: Currency);
begin
  if FDiscount <> Value then
  begin
    FDiscount := Value;
  end;
end;

procedure TCart.Recalc;
begin
end;

procedure TCart.Clear;
begin
  FCount := 0;
end;

function TCart.Total(Tax: Double; Discount: Double): Double;
begin
  Result := FCount * Tax - Discount;
end;

end.
