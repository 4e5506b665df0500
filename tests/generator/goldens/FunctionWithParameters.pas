unit CalcUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TCalc = class(TComponent)
  public
    function Scale(const A, B: Integer; Factor: Double): Double;
  end;

implementation

function TCalc.Scale(const A, B: Integer; Factor: Double): Double;
begin
  Result := Default(Double); // Standard-Rückgabewert
end;

end.
