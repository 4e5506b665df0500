unit Shop;

interface

uses
  System.SysUtils, System.Classes;

type
  // Ein Warenkorb für Bücher.
  {$M+}
  TCart = class(TObject)
  private
    FCount: Integer;
    FNote: string; // vom Benutzer
    FName: string;
    procedure SetCount(const Value: Integer);
    procedure SetName(const Value: string);
  public
    { Leert den Korb. }
    procedure Clear;
    function Total(Tax: Double;
      Discount: Double): Double; virtual;
    property Count: Integer read FCount write SetCount;
  published
    property Name : string read FName write SetName;
  end;
  {$M-}

implementation

procedure TCart.SetCount(const Value: Integer);
begin
  if FCount <> Value then
  begin
    FCount := Value;
  end;
end;

procedure TCart.SetName(const Value: string);
begin
  if FName <> Value then
  begin
    FName := Value;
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
