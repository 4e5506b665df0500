unit NameListUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TNameList = class(TStrings)
  protected
    function Get(Index: Integer): string; override;
    function GetCount: Integer; override;
  public
    procedure Assign(Source: TPersistent); override;
  end;

implementation

function TNameList.Get(Index: Integer): string;
begin
  Result := Default(string); // Standard-Rückgabewert
end;

function TNameList.GetCount: Integer;
begin
  Result := Default(Integer); // Standard-Rückgabewert
end;

procedure TNameList.Assign(Source: TPersistent);
begin
  if Source is TNameList then
  begin
    inherited Assign(Source);
  end
  else
    inherited Assign(Source);
end;

end.
