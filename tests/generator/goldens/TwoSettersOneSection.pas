unit PairUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TPair = class(TComponent)
  public
    FLeft: Integer;
    FRight: string;
    procedure SetLeft(const Value: Integer);
    procedure SetRight(const Value: string);
    procedure Swap;
    property Left : Integer read FLeft write SetLeft;
    property Right : string read FRight write SetRight;
  end;

implementation

procedure TPair.SetLeft(const Value: Integer);
begin
  if FLeft <> Value then
  begin
    FLeft := Value;
  end;
end;

procedure TPair.SetRight(const Value: string);
begin
  if FRight <> Value then
  begin
    FRight := Value;
  end;
end;

procedure TPair.Swap;
begin
end;

end.
