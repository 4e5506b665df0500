unit CacheUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TCache<TKey; TValue: class, constructor> = class(TPersistent)
  public
    FCurrent: TValue;
    FCount: Integer;
    function GetItems(const Key: TKey): TValue;
    procedure SetItems(const Key: TKey; const Value: TValue);
    procedure SetCurrent(const Value: TValue);
    procedure SetCount(const Value: Integer);
    constructor Create;
    destructor Destroy; override;
    procedure Put(const Key: TKey; const Value: TValue);
    function Find(const Key: TKey; out Value: TValue): Boolean;
    procedure Assign(Source: TPersistent); override;
    property Items[const Key: TKey] : TValue read GetItems write SetItems;
    property Current : TValue read FCurrent write SetCurrent;
    property Count : Integer read FCount write SetCount;
  end;

implementation

function TCache<TKey, TValue>.GetItems(const Key: TKey): TValue;
begin
  Result := Default(TValue); // Standard-Rückgabewert
end;

procedure TCache<TKey, TValue>.SetItems(const Key: TKey; const Value: TValue);
begin
end;

procedure TCache<TKey, TValue>.SetCurrent(const Value: TValue);
begin
  FCurrent := Value;
end;

procedure TCache<TKey, TValue>.SetCount(const Value: Integer);
begin
  if FCount <> Value then
  begin
    FCount := Value;
  end;
end;

constructor TCache<TKey, TValue>.Create;
begin
end;

destructor TCache<TKey, TValue>.Destroy;
begin
  inherited;
end;

procedure TCache<TKey, TValue>.Put(const Key: TKey; const Value: TValue);
begin
end;

function TCache<TKey, TValue>.Find(const Key: TKey; out Value: TValue): Boolean;
begin
  Result := Default(Boolean); // Standard-Rückgabewert
end;

procedure TCache<TKey, TValue>.Assign(Source: TPersistent);
begin
  if Source is TCache<TKey, TValue> then
  begin
    // Von Hand kopieren: Items[const Key: TKey]: TValue
    // Von Hand kopieren: Current: TValue
    FCount := TCache<TKey, TValue>(Source).FCount;
  end
  else
    inherited Assign(Source);
end;

end.
