unit HolderUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  THolder = class(TComponent)
  private
    FCaption: string;
  public
    FOwner2: TComponent;
    FTag2: Integer;
    function GetTag2: Integer;
    property Owner2 : TComponent read FOwner2 write FOwner2;
    property Tag2 : Integer read GetTag2 write FTag2;
  published
    property Caption : string read FCaption write FCaption;
  end;

implementation

function THolder.GetTag2: Integer;
begin
  Result := FTag2;
end;

end.
