unit CleanerUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TCleaner = class(TComponent)
  public
    destructor Destroy; override;
  end;

implementation

destructor TCleaner.Destroy;
begin
  inherited;
end;

end.
