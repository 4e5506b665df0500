unit Plain;

interface

type
  // Felder, die nicht mit F beginnen.
  {$M+}
  TGauge = class(TObject)
  private
    emLevel: Integer;
    emLimit: Int64;
  public
    property Limit : Int64 read emLimit write emLimit;
  published
    property Level : Integer read emLevel;
  end;
  {$M-}

implementation

end.
