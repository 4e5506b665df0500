unit GridUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TGrid = class(TComponent)
  protected
    function GetCells(ACol, ARow: Integer): Double;
    procedure SetCells(ACol, ARow: Integer; const Value: Double);
    property Cells [ACol, ARow: Integer] : Double read GetCells write SetCells;
  public
    function GetItems(Index: Integer): TObject;
    procedure SetItems(Index: Integer; const Value: TObject);
    function GetNames(Value: Integer): string;
    procedure SetNames(Value: Integer; const AValue: string);
    property Items[Index: Integer] : TObject read GetItems write SetItems;
    property Names[Value: Integer] : string read GetNames write SetNames;
  published
    function GetValues(const Name: string): string;
    procedure SetValues(const Name: string; const Value: string);
    property Values[const Name: string] : string read GetValues write SetValues;
  end;

implementation

function TGrid.GetItems(Index: Integer): TObject;
begin
  Result := Default(TObject); // Standard-Rückgabewert
end;

procedure TGrid.SetItems(Index: Integer; const Value: TObject);
begin
end;

function TGrid.GetValues(const Name: string): string;
begin
  Result := Default(string); // Standard-Rückgabewert
end;

procedure TGrid.SetValues(const Name: string; const Value: string);
begin
end;

function TGrid.GetCells(ACol, ARow: Integer): Double;
begin
  Result := Default(Double); // Standard-Rückgabewert
end;

procedure TGrid.SetCells(ACol, ARow: Integer; const Value: Double);
begin
end;

function TGrid.GetNames(Value: Integer): string;
begin
  Result := Default(string); // Standard-Rückgabewert
end;

procedure TGrid.SetNames(Value: Integer; const AValue: string);
begin
end;

end.
