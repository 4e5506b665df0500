unit OwnedUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TOwned = class(TComponent)
  public
    constructor Create(AOwner: TComponent); override;
  end;

implementation

constructor TOwned.Create(AOwner: TComponent);
begin
  inherited;
end;

end.
