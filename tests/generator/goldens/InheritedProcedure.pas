unit LoaderUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TLoader = class(TComponent)
  protected
    procedure Loaded; override; // ruft inherited auf;
  end;

implementation

procedure TLoader.Loaded;
begin
  inherited;
end;

end.
