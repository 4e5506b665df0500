unit F;
interface
type
  [ComponentPlatforms(0)]
  TA = class(TPersistent)
  public
    [Test] [TestCase('A;B', '1')] procedure Run;
    procedure &End; overload;
    property &Type: Integer read FType write FType;
    function Pick<T: class; U: record>(const A: T): U;
    procedure Handle(var Msg: TMessage); message WM_USER;
  end;
implementation
end.
