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
    procedure SetCount(const Value: Integer);
  protected
    { Leert den Korb. }
    procedure Clear;
  public
    function Total(Tax: Double;
      Discount: Double): Double; virtual;
    property Count: Integer read FCount write SetCount;
  end;

implementation

procedure TCart.SetCount(const Value: Integer);
begin
  if FCount <> Value then
  begin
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

end.
