unit Cache;

interface

uses
  System.SysUtils, System.Classes, System.Generics.Collections;

type
  // Ein Zwischenspeicher ohne Typparameter, neben dem generischen.
  TCache = class(TObject)
  public
    procedure Clear;
  end;

  /// <summary>Hält Werte zu Schlüsseln.</summary>
  TCache<TKey; TValue: class, constructor> = class(TObject)
  private
    FItems: TDictionary<TKey, TValue>;
    FLast: TValue;
    function GetItem(const Key: TKey): TValue;
    procedure SetLast(const Value: TValue);
  public
    constructor Create;
    destructor Destroy; override;
    procedure Put(const Key: TKey; const Value: TValue; Replace: Boolean);
    function Remove(const Key: TKey): TValue;
    property Items[const Key: TKey]: TValue read GetItem; default;
    property Last : TValue read FLast write SetLast;
  end;

implementation

procedure TCache.Clear;
begin
end;

function TCache<TKey, TValue>.GetItem(const Key: TKey): TValue;
begin
  if not FItems.TryGetValue(Key, Result) then
    Result := TValue.Create;
end;

procedure TCache<TKey, TValue>.SetLast(const Value: TValue);
begin
  FLast := Value;
end;

constructor TCache<TKey, TValue>.Create;
begin
  inherited Create;
  FItems := TDictionary<TKey, TValue>.Create;
end;

destructor TCache<TKey, TValue>.Destroy;
begin
  FItems.Free;
  inherited;
end;

procedure TCache<TKey, TValue>.Put(const Key: TKey; const Value: TValue; Replace: Boolean);
begin
  FItems.AddOrSetValue(Key, Value);
end;

function TCache<TKey, TValue>.Remove(const Key: TKey): TValue;
begin
  Result := Default(TValue); // Standard-Rückgabewert
end;

end.
