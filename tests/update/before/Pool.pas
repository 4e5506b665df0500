unit Pool;

interface

uses
  System.SysUtils, System.Classes;

type
  TPool = class(TPersistent)
  private
    class var FShared: TPool;
    class function GetShared: TPool; static;
  public
    class property Shared: TPool read GetShared;
  published
    procedure Clear;
  private
    procedure Reset;
  end;

implementation

class function TPool.GetShared: TPool;
begin
  if FShared = nil then
    FShared := TPool.Create;
  Result := FShared;
end;

procedure TPool.Clear;
begin
  Reset;
end;

procedure TPool.Reset;
begin
end;

end.
