unit FooUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TFoo = class(TComponent)
  public
    class function Make: TFoo; static;
  end;

implementation

class function TFoo.Make: TFoo;
begin
  Result := Default(TFoo); // Standard-Rückgabewert
end;

end.
