unit QueryBuilderUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TQueryBuilder = class(TObject)
  public
    FName: string;
    FLimit: Integer;
    FMode: Integer;
    FLevel: Integer;
    procedure SetItems(Index: Integer; const Value: string);
    function SetName(const Value: string): TQueryBuilder;
    class procedure SetLimit(const Value: Integer); static;
    procedure SetMode(A, B: Integer);
    function GetMode: string;
    function GetLevel(A: Integer): Integer;
    function GetItems(const Name: string): string;
    property Name : string read FName write FName;
    property Limit : Integer read FLimit write FLimit;
    property Mode : Integer read FMode write FMode;
    property Level : Integer read FLevel write FLevel;
    property Items[Index: Integer] : string write SetItems;
  end;

implementation

procedure TQueryBuilder.SetItems(Index: Integer; const Value: string);
begin
end;

function TQueryBuilder.SetName(const Value: string): TQueryBuilder;
begin
  Result := Default(TQueryBuilder); // Standard-Rückgabewert
end;

class procedure TQueryBuilder.SetLimit(const Value: Integer);
begin
end;

procedure TQueryBuilder.SetMode(A, B: Integer);
begin
end;

function TQueryBuilder.GetMode: string;
begin
  Result := Default(string); // Standard-Rückgabewert
end;

function TQueryBuilder.GetLevel(A: Integer): Integer;
begin
  Result := Default(Integer); // Standard-Rückgabewert
end;

function TQueryBuilder.GetItems(const Name: string): string;
begin
  Result := Default(string); // Standard-Rückgabewert
end;

end.
