unit Registry2Unit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti, System.Generics.Collections;

type
  TRegistry2 = class(TObjectList<TObject>)
  public
    FMap: TDictionary<string, Integer>;
    procedure SetMap(const Value: TDictionary<string, Integer>);
    function Pending: TQueue<Integer>;
    property Map : TDictionary<string, Integer> read FMap write SetMap;
  end;

implementation

procedure TRegistry2.SetMap(const Value: TDictionary<string, Integer>);
begin
  FMap := Value;
end;

function TRegistry2.Pending: TQueue<Integer>;
begin
  Result := Default(TQueue<Integer>); // Standard-Rückgabewert
end;

end.
