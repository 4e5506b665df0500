unit ChecksUnit;

interface

uses
  System.SysUtils, System.Classes, System.Rtti;

type
  TChecks = class(TComponent)
  public
    [Test] procedure Run;
    [TestCase('A;  B', '1,2')] [Ignore] function Check(const S: string = 'a  b'): Boolean;
    class function Make: TObject;
    procedure Stop;
  end;

implementation

procedure TChecks.Run;
begin
end;

function TChecks.Check(const S: string = 'a  b'): Boolean;
begin
  Result := Default(Boolean); // Standard-Rückgabewert
end;

class function TChecks.Make: TObject;
begin
  Result := Default(TObject); // Standard-Rückgabewert
end;

procedure TChecks.Stop;
begin
end;

end.
