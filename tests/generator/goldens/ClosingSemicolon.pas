unit RunnerUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TRunner = class(TComponent)
  public
    procedure Run;
  end;

implementation

procedure TRunner.Run;
begin
end;

end.
