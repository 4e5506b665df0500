unit Adapter;

interface

uses
  System.SysUtils, System.Classes;

type
  IRunner = interface
    ['{6A1D2E4B-8C1F-4E7A-9B2D-3F5C6D7E8A90}']
    procedure Run;
  end;

  // Gibt den Lauf an ein anderes Objekt weiter.
  TAdapter = class(TInterfacedObject, IRunner)
  private
    FRunner: IRunner;
    FName: string;
  public
    constructor Create(const ARunner: IRunner);
    function GetRunner: IRunner;
    procedure SetName(const Value: string);
    property Runner : IRunner read GetRunner implements IRunner;
    property Name : string read FName write SetName;
  end;

implementation

constructor TAdapter.Create(const ARunner: IRunner);
begin
  inherited Create;
  FRunner := ARunner;
end;

function TAdapter.GetRunner: IRunner;
begin
  Result := Default(IRunner); // Standard-Rückgabewert
end;

procedure TAdapter.SetName(const Value: string);
begin
  if FName <> Value then
  begin
    FName := Value;
  end;
end;

end.
