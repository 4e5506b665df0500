unit Registry;

interface

uses
  System.SysUtils, System.Classes;

type
  // Kennt alle Einträge; die Klasse selbst legt die Liste an.
  TRegistry = class(TObject)
  strict private
    class var FNames: TStringList;
    class constructor Create;
    class destructor Destroy;
  private
    FOwner: TObject;
  public
    constructor Create(AOwner: TObject);
    destructor Destroy; override;
  end;

  // Felder ohne F, wie manche Bibliotheken sie nennen.
  TPool = class(TObject)
  private
    emOnCreated: TNotifyEvent;
    emLimit: Integer;
  public type
    TKind = (pkSmall, pkLarge);
  public
    procedure Clear; // setzt die Grenze zurück
    property OnCreated: TNotifyEvent read emOnCreated write emOnCreated;
    property Limit: Integer read emLimit write emLimit;
  end;

  TCounter = class(TObject)
  private
    FCount: Integer;
    function GetCount: integer;
  public
    property Count: Integer read GetCount;
  end;

  TTally = class
    Total: Integer;
  end;

implementation

class constructor TRegistry.Create;
begin
  FNames := TStringList.Create;
end;

class destructor TRegistry.Destroy;
begin
  FNames.Free;
end;

constructor TRegistry.Create(AOwner: TObject);
begin
  inherited Create;
  FOwner := AOwner;
end;

destructor TRegistry.Destroy;
begin
  FNames.Clear;
  inherited;
end;

procedure TPool.Clear;
begin
  emLimit := 0;
end;

function TCounter.GetCount: integer;
begin
  Result := FCount;
end;

end.
