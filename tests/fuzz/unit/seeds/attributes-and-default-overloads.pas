unit Suite;

interface

type
  TEnum = (Flarp);

  TSuite = class(TObject)
  private
    [Weak]
    FOwner: TObject;
    [Weak] FLeft, FRight: TObject;
    function GetBaz(S: string): string; overload;
    function GetBaz(E: TEnum): TEnum; overload;
    function GetCell(X, Y: Integer): string;
  public
    [Test]
    procedure Run;
    [TestCase('A', '1,2')]
    [TestCase('B', '3,4')]
    procedure Add(const A,
      B: Integer);
    [JSONName('owner')]
    property Owner: TObject read FOwner write FOwner;
    property Baz[S: string]: string read GetBaz; default;
    property Baz[E: TEnum]: TEnum read GetBaz; default;
    property Cells[X, Y: Integer]: string read GetCell; default;
  end;

implementation

procedure TSuite.Run;
begin
end;

procedure TSuite.Add(const A, B: Integer);
begin
end;

function TSuite.GetBaz(S: string): string;
begin
  Result := S;
end;

function TSuite.GetBaz(E: TEnum): TEnum;
begin
  Result := E;
end;

function TSuite.GetCell(X, Y: Integer): string;
begin
  Result := '';
end;

end.
