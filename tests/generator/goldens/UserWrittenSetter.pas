unit FieldInfoUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TFieldInfo = class(TCollectionItem)
  private
    FMode: Integer;
    FDataType: TFieldType;
    FSize: Integer;
    FRequired: Boolean;
    procedure SetDataType(AValue: TFieldType);
  protected
    procedure setsize(const AValue: Integer); virtual;
  public
    procedure SetMode(AValue: Integer);
  published
    procedure SetRequired(const Value: Boolean);
    property DataType : TFieldType read FDataType write SetDataType;
    property Size : Integer read FSize write SetSize;
    property Required : Boolean read FRequired write SetRequired;
  private
    property Mode : Integer read FMode write SetMode;
  end;

implementation

procedure TFieldInfo.SetRequired(const Value: Boolean);
begin
  if FRequired <> Value then
  begin
    FRequired := Value;
  end;
end;

procedure TFieldInfo.SetDataType(AValue: TFieldType);
begin
  FDataType := AValue;
end;

procedure TFieldInfo.setsize(const AValue: Integer);
begin
  if FSize <> AValue then
  begin
    FSize := AValue;
  end;
end;

procedure TFieldInfo.SetMode(AValue: Integer);
begin
  if FMode <> AValue then
  begin
    FMode := AValue;
  end;
end;

end.
