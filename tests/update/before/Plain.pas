unit Plain;

interface

type
  // Felder, die nicht mit F beginnen.
  TGauge = class(TObject)
  private
    emLevel: Integer;
    emLimit: Integer;
  public
    property Level: Integer read emLevel;
    property Limit: Integer read emLimit write emLimit;
  end;

implementation

end.
