unit PlainUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  {$M+}
  TPlain = class(TInterfacedObject, IInterface)
  private
    FCaption: string;
    FOwner2: TComponent;
  published
    procedure SetCaption(const Value: string);
    procedure SetOwner2(const Value: TComponent);
    procedure Click;
    property Caption : string read FCaption write SetCaption;
    property Owner2 : TComponent read FOwner2 write SetOwner2;
  end;

implementation

procedure TPlain.SetCaption(const Value: string);
begin
  if FCaption <> Value then
  begin
    FCaption := Value;
  end;
end;

procedure TPlain.SetOwner2(const Value: TComponent);
begin
  FOwner2 := Value;
end;

procedure TPlain.Click;
begin
end;

end.
