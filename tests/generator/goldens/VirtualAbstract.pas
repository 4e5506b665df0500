unit ShapeUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TShape = class(TComponent)
  protected
    procedure Paint; virtual; abstract;
  end;

implementation

end.
