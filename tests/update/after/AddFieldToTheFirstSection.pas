unit Pool;

interface

uses
  System.SysUtils, System.Classes;

type
  TPool = class(TPersistent)
  private
    FSize: Integer;
    class var FShared: TPool;
    class function GetShared: TPool; static;
    procedure SetSize(const Value: Integer);
  public
    class property Shared: TPool read GetShared;
  published
    procedure Clear;
    property Size : Integer read FSize write SetSize;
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

procedure TPool.SetSize(const Value: Integer);
begin
  if FSize <> Value then
  begin
    FSize := Value;
  end;
end;

procedure TPool.Clear;
begin
  Reset;
end;

procedure TPool.Reset;
begin
end;

end.
