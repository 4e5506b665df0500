unit PainterUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TPainter = class(TComponent)
  private
    FOnChange: TNotifyEvent;
  protected
    FData: TValue;
    procedure SetData(const Value: TValue);
    property Data : TValue read FData write SetData;
  public
    FColor: TCastleColor;
    FAmount: TBCD;
    FOrigin: TPoint;
    FTag2: integer;
    FCaption: STRING;
    FStamp: TDateTime;
    procedure SetColor(const Value: TCastleColor);
    procedure SetAmount(const Value: TBCD);
    procedure SetOrigin(const Value: TPoint);
    procedure SetTag2(const Value: integer);
    procedure SetCaption(const Value: STRING);
    procedure SetStamp(const Value: TDateTime);
    property Color : TCastleColor read FColor write SetColor;
    property Amount : TBCD read FAmount write SetAmount;
    property Origin : TPoint read FOrigin write SetOrigin;
    property Tag2 : integer read FTag2 write SetTag2;
    property Caption : STRING read FCaption write SetCaption;
    property Stamp : TDateTime read FStamp write SetStamp;
  published
    procedure SetOnChange(const Value: TNotifyEvent);
    property OnChange : TNotifyEvent read FOnChange write SetOnChange;
  end;

implementation

procedure TPainter.SetOnChange(const Value: TNotifyEvent);
begin
  FOnChange := Value;
end;

procedure TPainter.SetColor(const Value: TCastleColor);
begin
  FColor := Value;
end;

procedure TPainter.SetAmount(const Value: TBCD);
begin
  FAmount := Value;
end;

procedure TPainter.SetOrigin(const Value: TPoint);
begin
  FOrigin := Value;
end;

procedure TPainter.SetTag2(const Value: integer);
begin
  if FTag2 <> Value then
  begin
    FTag2 := Value;
  end;
end;

procedure TPainter.SetCaption(const Value: STRING);
begin
  if FCaption <> Value then
  begin
    FCaption := Value;
  end;
end;

procedure TPainter.SetStamp(const Value: TDateTime);
begin
  if FStamp <> Value then
  begin
    FStamp := Value;
  end;
end;

procedure TPainter.SetData(const Value: TValue);
begin
  FData := Value;
end;

end.
