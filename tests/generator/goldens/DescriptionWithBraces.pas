unit NotesUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  {=================================================================
    Zählt {alle｝ Dinge ｝ und mehr.
    Äußerst wichtig: ｝{$I nicht.inc｝
      Ende {
   =================================================================}
  TNotes = class(TComponent)
  public
    FText: string;
    procedure SetText(const Value: string);
    property Text : string read FText write SetText;
  end;

implementation

procedure TNotes.SetText(const Value: string);
begin
  if FText <> Value then
  begin
    FText := Value;
  end;
end;

end.
