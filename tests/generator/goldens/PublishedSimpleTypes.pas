unit LabelledUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TLabelled = class(TComponent)
  private
    FCaption: string;
    FCount: Integer;
    FEnabled: Boolean;
  published
    procedure SetCaption(const Value: string);
    procedure SetCount(const Value: Integer);
    procedure SetEnabled(const Value: Boolean);
    property Caption : string read FCaption write SetCaption;
    property Count : Integer read FCount write SetCount;
    property Enabled : Boolean read FEnabled write SetEnabled;
  end;

implementation

procedure TLabelled.SetCaption(const Value: string);
begin
  if FCaption <> Value then
  begin
    FCaption := Value;
  end;
end;

procedure TLabelled.SetCount(const Value: Integer);
begin
  if FCount <> Value then
  begin
    FCount := Value;
  end;
end;

procedure TLabelled.SetEnabled(const Value: Boolean);
begin
  if FEnabled <> Value then
  begin
    FEnabled := Value;
  end;
end;

end.
