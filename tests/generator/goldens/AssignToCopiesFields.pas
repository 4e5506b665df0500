unit OptionsUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TOptions = class(TPersistent)
  protected
    procedure AssignTo(Dest: TPersistent); override;
  public
    FLevel: Integer;
    FTitle: string;
    procedure SetLevel(const Value: Integer);
    procedure SetTitle(const Value: string);
    property Level : Integer read FLevel write SetLevel;
    property Title : string read FTitle write SetTitle;
  end;

implementation

procedure TOptions.SetLevel(const Value: Integer);
begin
  if FLevel <> Value then
  begin
    FLevel := Value;
  end;
end;

procedure TOptions.SetTitle(const Value: string);
begin
  if FTitle <> Value then
  begin
    FTitle := Value;
  end;
end;

procedure TOptions.AssignTo(Dest: TPersistent);
begin
  if Dest is TOptions then
  begin
    TOptions(Dest).FLevel := FLevel;
    TOptions(Dest).FTitle := FTitle;
  end
  else
    inherited AssignTo(Dest);
end;

end.
