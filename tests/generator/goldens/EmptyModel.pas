unit EmptyUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TEmpty = class(TComponent)
  end;

implementation

end.
