unit ResolverUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TResolver = class(TComponent)
  public
    function Body<T: class>: T; overload;
    function Pick<TService: class; TDecorator: class>(const A: TService): TDecorator;
    procedure Swap<T>(var A, B: T);
    class function Implements<T : IInterface>(value : IInterface; const message : string = '' ) : T;
  end;

implementation

function TResolver.Body<T>: T;
begin
  Result := Default(T); // Standard-Rückgabewert
end;

function TResolver.Pick<TService, TDecorator>(const A: TService): TDecorator;
begin
  Result := Default(TDecorator); // Standard-Rückgabewert
end;

procedure TResolver.Swap<T>(var A, B: T);
begin
end;

class function TResolver.Implements<T>(value : IInterface; const message : string = '' ) : T;
begin
  Result := Default(T); // Standard-Rückgabewert
end;

end.
