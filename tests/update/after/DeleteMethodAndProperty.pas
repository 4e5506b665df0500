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
  public
    { Leert den Korb. }
    function Total(Tax: Double;
      Discount: Double): Double; virtual;
  end;

implementation

procedure TCart.SetCount(const Value: Integer);
begin
  if FCount <> Value then
  begin
    FCount := Value;
  end;
end;

{$IFDEF QUORBEL_ENTFERNTE_METHODE}
// Aus der Klasse entfernt, der Code bleibt hier erhalten: TCart.Clear
procedure TCart.Clear;
begin
  FCount := 0;
end;
{$ENDIF}

function TCart.Total(Tax: Double; Discount: Double): Double;
begin
  Result := FCount * Tax - Discount;
end;

end.
