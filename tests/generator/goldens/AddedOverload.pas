unit AccumulatorUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TAccumulator = class(TComponent)
  public
    procedure Add(Value: Integer); overload;
    procedure ADD(const Value: string); overload; virtual;
    function Add(A, B: Integer): Integer; overload; // schon da;
    constructor Create(AOwner: TComponent); overload; override;
    constructor Create(AOwner: TComponent; ASize: Integer); overload;
    procedure Clear;
  end;

implementation

procedure TAccumulator.Add(Value: Integer);
begin
end;

procedure TAccumulator.ADD(const Value: string);
begin
end;

function TAccumulator.Add(A, B: Integer): Integer;
begin
  Result := Default(Integer); // Standard-Rückgabewert
end;

constructor TAccumulator.Create(AOwner: TComponent);
begin
  inherited;
end;

constructor TAccumulator.Create(AOwner: TComponent; ASize: Integer);
begin
end;

procedure TAccumulator.Clear;
begin
end;

end.
