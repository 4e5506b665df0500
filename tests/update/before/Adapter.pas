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
  public
    constructor Create(const ARunner: IRunner);
    property Runner: IRunner read FRunner implements IRunner;
  end;

implementation

constructor TAdapter.Create(const ARunner: IRunner);
begin
  inherited Create;
  FRunner := ARunner;
end;

end.
