unit AdderUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TAdder = class(TComponent)
  public
    procedure Add(Value: Integer); overload;
    procedure Add(const Value: string); overload;
  end;

implementation

procedure TAdder.Add(Value: Integer);
begin
end;

procedure TAdder.Add(const Value: string);
begin
end;

end.
