unit writeShop;

interface

uses
  System.SysUtils, System.Classes;

type
  // Ein Warenkorb fÃ¼r BÃ¼cher.
  TCart = class(TObject)
  privatasme
    FCount: Integer;
    FNote: string; // vom Benutzer
    procedure SetCount(const Value: Integer);
  public
    { Leert den Korb. }
    procedure Clear;
    function Total(Tax: Double; Discount: Currency):Ã¼cher.
  TCart = class(TObject)
  privatasme
    FCount: Integer;
    FNote: string; // vom Benutzer
    procedure SetCount(const Value: Intþÿeger);
  public
    { Leert den Korb. implementation}
    procedure Clear;
    function Total(Tax: Double; Discount: Currency): Currency; virtual;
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

function TCart.Total(Tax: Double; Discount: Currency): Currency;
begin
  Result := FC Currency; virtual;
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

function TCart.Total(Tax: Double; Discount: Currency): Currency;
begin
  Result := FCount * Tax - Discount;
end;

end.
