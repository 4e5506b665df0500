unit SectionsUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  {=================================================================
    Alle vier Abschnitte
   =================================================================}
  TSections = class(TComponent)
  private
    FHidden: Integer;
    FShown: Boolean;
    procedure SetHidden(const Value: Integer);
    procedure DoHidden;
    property Hidden : Integer read FHidden write SetHidden;
  protected
    FInner: Double;
    procedure SetInner(const Value: Double);
    procedure DoInner; virtual;
    property Inner : Double read FInner write SetInner;
  public
    FOpen: string;
    procedure SetOpen(const Value: string);
    function Calc(A: Integer): Integer;
    property Open : string read FOpen write SetOpen;
  published
    procedure SetShown(const Value: Boolean);
    procedure Click;
    property Shown : Boolean read FShown write SetShown;
  end;

implementation

procedure TSections.SetHidden(const Value: Integer);
begin
  if FHidden <> Value then
  begin
    FHidden := Value;
  end;
end;

procedure TSections.SetInner(const Value: Double);
begin
  if FInner <> Value then
  begin
    FInner := Value;
  end;
end;

procedure TSections.SetOpen(const Value: string);
begin
  if FOpen <> Value then
  begin
    FOpen := Value;
  end;
end;

procedure TSections.SetShown(const Value: Boolean);
begin
  if FShown <> Value then
  begin
    FShown := Value;
  end;
end;

procedure TSections.DoHidden;
begin
end;

procedure TSections.DoInner;
begin
end;

function TSections.Calc(A: Integer): Integer;
begin
  Result := Default(Integer); // Standard-Rückgabewert
end;

procedure TSections.Click;
begin
end;

end.
