unit ArchiveUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TArchive = class(TComponent)
  private
    FTitle: string;
  protected
    function ReadColor: Integer; virtual;
  public
    function GetSize: Int64;
    procedure SetSize(const Value: Int64);
    procedure SetLevel(const Value: Integer);
    procedure WriteColor(const Value: Integer);
    property Size : Int64 read GetSize write SetSize;
    property Level : Integer write SetLevel;
    property Color : Integer read ReadColor write WriteColor;
  published
    procedure StoreTitle(const Value: string);
    property Title : string read FTitle write StoreTitle;
  end;

implementation

function TArchive.GetSize: Int64;
begin
  Result := Default(Int64); // Standard-Rückgabewert
end;

procedure TArchive.SetSize(const Value: Int64);
begin
end;

procedure TArchive.SetLevel(const Value: Integer);
begin
end;

procedure TArchive.StoreTitle(const Value: string);
begin
  if FTitle <> Value then
  begin
    FTitle := Value;
  end;
end;

procedure TArchive.WriteColor(const Value: Integer);
begin
end;

function TArchive.ReadColor: Integer;
begin
  Result := Default(Integer); // Standard-Rückgabewert
end;

end.
