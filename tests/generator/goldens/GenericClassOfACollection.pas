unit NamedListUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti, System.Generics.Collections;

type
  TNamedList<T: class> = class(TObjectList<T>)
  public
    FName: string;
    procedure SetName(const Value: string);
    function FirstItem: T;
    property Name : string read FName write SetName;
  end;

implementation

procedure TNamedList<T>.SetName(const Value: string);
begin
  if FName <> Value then
  begin
    FName := Value;
  end;
end;

function TNamedList<T>.FirstItem: T;
begin
  Result := Default(T); // Standard-Rückgabewert
end;

end.
