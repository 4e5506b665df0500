unit ServiceUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TService = class(TInterfacedObject, IInterface)
  public
    procedure AfterConstruction; override;
    function Equals(Obj: TObject): Boolean; override;
    function ToString: string; override;
  end;

implementation

procedure TService.AfterConstruction;
begin
  inherited;
end;

function TService.Equals(Obj: TObject): Boolean;
begin
  Result := inherited Equals(Obj);
end;

function TService.ToString: string;
begin
  Result := inherited ToString;
end;

end.
