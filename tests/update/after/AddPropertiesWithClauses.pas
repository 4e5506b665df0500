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
    FCount2: Integer;
    function GetCoord(Index: Integer): Integer;
    procedure SetCoord(Index: Integer; const Value: Integer);
    function IsColorStored: Boolean;
    procedure SetEnabled(const Value: Boolean);
    function GetItem(I: Integer): TObject;
    procedure SetCount2(const Value: Integer);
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
    property Duplicates;
    property Count2 : Integer read FCount2 write SetCount2 stored False default 1;
    property Width : Integer index 2 read GetCoord write SetCoord nodefault;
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

procedure TPanel2.SetCount2(const Value: Integer);
begin
  if FCount2 <> Value then
  begin
    FCount2 := Value;
  end;
end;

end.
