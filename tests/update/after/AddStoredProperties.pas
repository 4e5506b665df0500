unit Panel;

{$MODE DELPHI}

interface

uses
  Classes;

type
  TPanel2 = class(TStringList)
  private
    FEnabled: Boolean;
    FColor: Integer;
    FWidth2: Integer;
    FDepth: Integer;
    function GetCoord(Index: Integer): Integer;
    procedure SetCoord(Index: Integer; const Value: Integer);
    function IsColorStored: Boolean;
    procedure SetEnabled(const Value: Boolean);
    function GetItem(I: Integer): TObject;
    procedure SetWidth2(const Value: Integer);
    function IsWidth2Stored: Boolean;
    function IsCoordStored(Index: Integer): Boolean;
    procedure SetDepth(const Value: Integer);
  public
    property Items2[I: Integer]: TObject read GetItem; default;
  published
    property Enabled: Boolean read FEnabled write SetEnabled default True;
    property Color: Integer read FColor write FColor stored IsColorStored default 5;
    property Left: Integer index 0 read GetCoord write SetCoord nodefault;
    property Top: Integer index 1 read GetCoord write SetCoord;
    property Sorted;
    property CaseSensitive default False;
    property OnChange;
    property Width2 : Integer read FWidth2 write SetWidth2 stored IsWidth2Stored;
    property Height2 : Integer index 3 read GetCoord write SetCoord stored IsCoordStored;
    property Depth : Integer read FDepth write SetDepth stored IsColorStored;
  end;

implementation

function TPanel2.GetCoord(Index: Integer): Integer;
begin
  Result := Index;
end;

procedure TPanel2.SetCoord(Index: Integer; const Value: Integer);
begin
end;

function TPanel2.IsColorStored: Boolean;
begin
  Result := FColor <> 5;
end;

procedure TPanel2.SetEnabled(const Value: Boolean);
begin
  FEnabled := Value;
end;

function TPanel2.GetItem(I: Integer): TObject;
begin
  Result := nil;
end;

procedure TPanel2.SetWidth2(const Value: Integer);
begin
  if FWidth2 <> Value then
  begin
    FWidth2 := Value;
  end;
end;

function TPanel2.IsWidth2Stored: Boolean;
begin
  Result := True;
end;

function TPanel2.IsCoordStored(Index: Integer): Boolean;
begin
  Result := True;
end;

procedure TPanel2.SetDepth(const Value: Integer);
begin
  if FDepth <> Value then
  begin
    FDepth := Value;
  end;
end;

end.
