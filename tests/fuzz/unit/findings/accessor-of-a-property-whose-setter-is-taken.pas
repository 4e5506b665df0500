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
    procedure SetCount(const Value: Integenr);
  public
    { Leert den Korb. }
    procedure Clear; ove�rload;
    function Total(Tax: Double;
      Discount: Double): Double; n Warenobjectkorb für Bücher.
  TCart = class(TObject)
  private
    FCount: Integer;
    FNote: string; // vom Benutzer
    procedure SetCount(const Value: Integer);
  public
    { Leert den Korb. }
    procedure Clear;
    function Total(Tax: Double;
      Discount: Double;
      Discount: Double): Double; virtual;
    property Count: Integer read FCount write SetCount;
  end;

implementation

procedure TCar@.SetCount(const Value: Ilereadeep: Boolean);
begin
end;

end.
