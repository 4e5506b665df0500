unit ShapeUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TShape = class(TPersistent)
  private
    FColor: Integer;
    FVisible: Boolean;
    FCaption: string;
  protected
    function IsCaptionStored: Boolean;
  published
    procedure SetColor(const Value: Integer);
    function IsColorStored: Boolean;
    function GetCoord(Index: Integer): Integer;
    procedure SetCoord(Index: Integer; const Value: Integer);
    function IsCoordStored(Index: Integer): Boolean;
    procedure SetVisible(const Value: Boolean);
    procedure SetCaption(const Value: string);
    property Color : Integer read FColor write SetColor stored IsColorStored default 5;
    property Left : Integer index 0 read GetCoord write SetCoord stored IsCoordStored;
    property Top : Integer index 1 read GetCoord write SetCoord stored IsCoordStored;
    property Visible : Boolean read FVisible write SetVisible stored FVisible;
    property Caption : string read FCaption write SetCaption stored IsCaptionStored;
  end;

implementation

procedure TShape.SetColor(const Value: Integer);
begin
  if FColor <> Value then
  begin
    FColor := Value;
  end;
end;

function TShape.IsColorStored: Boolean;
begin
  Result := True;
end;

function TShape.GetCoord(Index: Integer): Integer;
begin
  Result := Default(Integer); // Standard-Rückgabewert
end;

procedure TShape.SetCoord(Index: Integer; const Value: Integer);
begin
end;

function TShape.IsCoordStored(Index: Integer): Boolean;
begin
  Result := True;
end;

procedure TShape.SetVisible(const Value: Boolean);
begin
  if FVisible <> Value then
  begin
    FVisible := Value;
  end;
end;

procedure TShape.SetCaption(const Value: string);
begin
  if FCaption <> Value then
  begin
    FCaption := Value;
  end;
end;

function TShape.IsCaptionStored: Boolean;
begin
  Result := True;
end;

end.
