unit CatalogUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TCatalog = class(TComponent)
  private
    FVersion: string;
  public
    FCount: Integer;
    function GetCapacity: Integer;
    function GetObject(Index: Integer): TObject;
    property Count : Integer read FCount;
    property Capacity : Integer read GetCapacity;
    property Objects[Index: Integer] : TObject read GetObject;
  published
    property Version : string read FVersion;
  end;

implementation

function TCatalog.GetCapacity: Integer;
begin
  Result := Default(Integer); // Standard-Rückgabewert
end;

function TCatalog.GetObject(Index: Integer): TObject;
begin
  Result := Default(TObject); // Standard-Rückgabewert
end;

end.
