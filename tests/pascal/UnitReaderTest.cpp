// The unit reader: which classes a unit declares, and what each of them gives as entries.
#include "UnitRendering.h"

#include "QtPrinting.h"

#include "pascal/ClassComment.h"
#include "pascal/UnitReader.h"

#include <QFile>

#include <random>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One row of the table below: a unit's source and the text its rendering must equal. The rows fill
// the members by position, so a member added or moved here shifts the meaning of every row, and
// the struct has to stay an aggregate for the braces to work.
struct TReaderCase {
    // Names the case in failure messages. The rows pass string literals, which live for the whole
    // run, so a bare pointer is enough.
    const char* what;
    QString unit;
    // An empty text is expected of a unit that declares no class, and the words "no unit" of input
    // that is not a unit at all, so the two outcomes stay apart.
    QString classes; // RenderClasses
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the same
// namespace as TReaderCase. Without it the framework falls back to dumping the bytes of the
// parameter, which says nothing about the case that failed.
void PrintTo(const TReaderCase& c, std::ostream* os) {
    *os << c.what;
}

// A unit around the declarations of its interface section.
QString Unit(const QString& interfaceSection, const QString& implementationSection = {}) {
    return u"unit Sample;\r\n\r\ninterface\r\n\r\nuses\r\n  System.Classes;\r\n\r\n"_s +
           interfaceSection + u"\r\nimplementation\r\n\r\n"_s + implementationSection +
           u"\r\nend.\r\n"_s;
}

// Carries no state of its own; it only ties the parameter type to the test body and to the table
// of units, which are joined by this name.
class UnitReaderTest : public testing::TestWithParam<TReaderCase> {};

} // namespace

// Runs once for each row of the table, as a test of its own, so one failing unit does not hide the
// result of the others.
TEST_P(UnitReaderTest, findsTheClassesAndTheirEntries) {
    const TReaderCase& c = GetParam();
    // The whole rendering is compared as one text, so an entry too many, a wrong section or a
    // changed order fails just as a missing entry does.
    EXPECT_EQ(RenderUnit(c.unit), c.classes) << c.what;
}

// In the expected texts a class's properties come before its methods and the "not taken" lines
// come last, wherever they stand in the source; "|" marks a line break within a description.
// Accessors are not always spelled out: Count, read from FCount and written by SetCount, shows as
// "Count: Integer", while Total shows "read GetTotal". SetCount still has a line of its own as a
// method. A field that a property uses, such as FCount, gets no line, whereas FItems and FSpare,
// which no property uses, are listed as not taken.
INSTANTIATE_TEST_SUITE_P(
    Units, UnitReaderTest,
    testing::Values(
        TReaderCase{"members of every kind, in their sections",
                    Unit(u"type\r\n"
                         "  TCounter = class(TComponent)\r\n"
                         "  private\r\n"
                         "    FCount: Integer;\r\n"
                         "    procedure SetCount(const Value: Integer);\r\n"
                         "  protected\r\n"
                         "    function GetTotal: Int64; virtual;\r\n"
                         "  public\r\n"
                         "    constructor Create(AOwner: TComponent); override;\r\n"
                         "    property Total: Int64 read GetTotal;\r\n"
                         "  published\r\n"
                         "    property Count: Integer read FCount write SetCount;\r\n"
                         "  end;\r\n"_s),
                    u"class TCounter = class(TComponent)\n"
                    "  public property Total: Int64 read GetTotal\n"
                    "  published property Count: Integer\n"
                    "  private procedure SetCount(const Value: Integer)\n"
                    "  protected function GetTotal: Int64; virtual\n"
                    "  public constructor Create(AOwner: TComponent); override\n"_s},
        TReaderCase{"strict sections, default section, one-line and generic classes",
                    Unit(u"type\r\n"
                         "  EConfigError = class(Exception);\r\n"
                         "  TBase = class\r\n"
                         "    procedure Run;\r\n"
                         "  strict private\r\n"
                         "    procedure Hidden;\r\n"
                         "  strict protected\r\n"
                         "    procedure Shared;\r\n"
                         "  end;\r\n"
                         "  TItems<T: class> = class sealed(TList<T>, IEnumerable<T>)\r\n"
                         "  public\r\n"
                         "    function First: T;\r\n"
                         "  end;\r\n"
                         "  TShape = class abstract end;\r\n"_s),
                    u"class EConfigError = class(Exception)\n"
                    "class TBase = class\n"
                    "  public procedure Run\n"
                    "  private procedure Hidden\n"
                    "  protected procedure Shared\n"
                    "class TItems<T: class> = class sealed(TList<T>, IEnumerable<T>)\n"
                    "  public function First: T\n"
                    "class TShape = class abstract\n"_s},
        TReaderCase{
            "no forward declarations, class references, records, interfaces, helpers",
            Unit(u"type\r\n"
                 "  TNode = class;\r\n"
                 "  TNodeClass = class of TNode;\r\n"
                 "  TPoint2 = record X, Y: Integer; function Len: Double; end;\r\n"
                 "  IShape = interface(IInterface) ['{6B0B6B0B-0000-0000-0000-000000000000}']\r\n"
                 "    procedure Draw;\r\n"
                 "  end;\r\n"
                 "  TNodeHelper = class helper for TNode procedure Visit; end;\r\n"
                 "  TRecHelper = record helper for TPoint2 function Twice: TPoint2; end;\r\n"
                 "  TKind = (kOne, kTwo);\r\n"
                 "  TNotify = procedure(Sender: TObject) of object;\r\n"
                 "  TCallback = function(A: Integer): Integer; stdcall;\r\n"
                 "  TFunc2 = reference to function: Integer;\r\n"
                 "  TNode = class(TObject) procedure Visit; end;\r\n"_s),
            u"class TNode = class(TObject)\n"
            "  public procedure Visit\n"_s},
        TReaderCase{"comments, strings and directives hide nothing and invent nothing",
                    Unit(u"type\r\n"
                         "  { TParser = class end; }\r\n"
                         "  (* end; *)\r\n"
                         "  // TFake = class end;\r\n"
                         "  TParser = class(TObject) // the parser\r\n"
                         "  public\r\n"
                         "    { procedure Commented; }\r\n"
                         "    procedure Parse(const S: string = 'end; property X: Y;');\r\n"
                         "    function Quote(C: Char = ''''): string; (* inline *)\r\n"
                         "    procedure Mark(S: string = 'a'#13#10'b' + #$41);\r\n"
                         "    {$IFDEF DEBUG}\r\n"
                         "    procedure Dump;\r\n"
                         "    {$ELSE}\r\n"
                         "    procedure Silent;\r\n"
                         "    {$ENDIF}\r\n"
                         "    procedure Last;\r\n"
                         "  end;\r\n"_s),
                    u"class TParser = class(TObject)\n"
                    "  description: TFake = class end;\n"
                    "  public procedure Parse(const S: string = 'end; property X: Y;')\n"
                    "  public function Quote(C: Char = ''''): string\n"
                    "  public procedure Mark(S: string = 'a'#13#10'b' + #$41)\n"
                    "  public procedure Last\n"
                    "  not taken: procedure Dump;\n"
                    "  not taken: procedure Silent;\n"_s},
        TReaderCase{
            "members over several lines, attributes, escaped names, directives",
            Unit(
                u"type\r\n"
                "  TToken = class(TPersistent)\r\n"
                "  public\r\n"
                "    [Test]\r\n"
                "    procedure Run(\r\n"
                "      const A: Integer;   // first\r\n"
                "      B: string);\r\n"
                "      overload;\r\n"
                "      virtual;\r\n"
                "    procedure &End; overload; deprecated 'use Stop';\r\n"
                "    function Pick<TService: class; TOther: record>(const A: TService): TOther;\r\n"
                "    class function Make: TToken; static;\r\n"
                "    property &Type: Integer\r\n"
                "      read FType\r\n"
                "      write FType;\r\n"
                "    procedure Handle(var Msg: TMessage); message WM_USER;\r\n"
                "  end;\r\n"_s),
            u"class TToken = class(TPersistent)\n"
            "  public property &Type: Integer read FType write FType\n"
            "  public [Test] procedure Run(const A: Integer; B: string); overload; virtual\n"
            "  public procedure &End; overload; deprecated 'use Stop'\n"
            "  public function Pick<TService: class; TOther: record>(const A: TService): TOther\n"
            "  public class function Make: TToken; static\n"
            "  public procedure Handle(var Msg: TMessage); message WM_USER\n"_s},
        TReaderCase{"what no entry holds is named, in file order",
                    Unit(u"type\r\n"
                         "  TStore = class(TComponent)\r\n"
                         "  private\r\n"
                         "    FItems, FSpare: TList;\r\n"
                         "    class var FCount: Integer;\r\n"
                         "  public\r\n"
                         "    const Limit = 10;\r\n"
                         "    type\r\n"
                         "      TEntry = record\r\n"
                         "        case Kind: Byte of\r\n"
                         "          0: (I: Integer);\r\n"
                         "          1: (D: Double; R: record A: Byte; end);\r\n"
                         "      end;\r\n"
                         "      TInner = class procedure X; end;\r\n"
                         "    var\r\n"
                         "      FLast: TEntry;\r\n"
                         "    procedure IInterface._AddRef = AddRef;\r\n"
                         "    property Items[Index: Integer]: TObject read GetItem; default;\r\n"
                         "    property Align;\r\n"
                         "    property Tag default 0;\r\n"
                         "    class property Count: Integer read FCount;\r\n"
                         "    {$I store.inc}\r\n"
                         "    procedure Clear;\r\n"
                         "  end;\r\n"_s),
                    u"class TStore = class(TComponent)\n"
                    "  public property Items[Index: Integer]: TObject read GetItem; default\n"
                    "  public property Align\n"
                    "  public property Tag default 0\n"
                    "  public class property Count: Integer read FCount\n"
                    "  public procedure Clear\n"
                    "  not taken: FItems, FSpare: TList;\n"
                    "  not taken: Limit = 10;\n"
                    "  not taken: TEntry = record case Kind: Byte of 0: (I: Integer); 1: (D: "
                    "Double; R: record A: Byte; end); end;\n"
                    "  not taken: TInner = class procedure X; end;\n"
                    "  not taken: FLast: TEntry;\n"
                    "  not taken: procedure IInterface._AddRef = AddRef;\n"
                    "  not taken: {$I store.inc}\n"_s},
        TReaderCase{"members before any section word: published with type information",
                    Unit(u"type\r\n"
                         "  TPlain = class\r\n"
                         "    procedure A;\r\n"
                         "  end;\r\n"
                         "  TPart = class(TPersistent)\r\n"
                         "    procedure B;\r\n"
                         "  end;\r\n"
                         "  TMore = class(TPart)\r\n"
                         "    procedure C;\r\n"
                         "  end;\r\n"
                         "  {$M+}\r\n"
                         "  TInfo = class\r\n"
                         "    procedure D;\r\n"
                         "  end;\r\n"
                         "  {$M-}\r\n"
                         "  TNoInfo = class\r\n"
                         "    procedure E;\r\n"
                         "  end;\r\n"_s),
                    u"class TPlain = class\n"
                    "  public procedure A\n"
                    "class TPart = class(TPersistent)\n"
                    "  published procedure B\n"
                    "class TMore = class(TPart)\n"
                    "  published procedure C\n"
                    "class TInfo = class\n"
                    "  published procedure D\n"
                    "class TNoInfo = class\n"
                    "  public procedure E\n"_s},
        TReaderCase{"descriptions: the comment block directly above",
                    Unit(u"type\r\n"
                         "  { Counts things.\r\n"
                         "      Indented line. }\r\n"
                         "  TA = class end;\r\n"
                         "\r\n"
                         "  /// <summary>\r\n"
                         "  ///   Reads orders.\r\n"
                         "  /// </summary>\r\n"
                         "  [ComponentPlatforms(0)]\r\n"
                         "  TB = class end;\r\n"
                         "  (* far away *)\r\n"
                         "\r\n"
                         "  TC = class end;\r\n"
                         "  TD = class end; // about TD\r\n"
                         "  TE = class end;\r\n"
                         "  {\r\n"
                         "    Two\r\n"
                         "      lines\r\n"
                         "  }\r\n"
                         "  {$M+}\r\n"
                         "  TF = class end;\r\n"_s),
                    u"class TA = class\n"
                    "  description: Counts things.|Indented line.\n"
                    "class TB = class\n"
                    "  description: <summary>|  Reads orders.|</summary>\n"
                    "class TC = class\n"
                    "class TD = class\n"
                    "class TE = class\n"
                    "class TF = class\n"
                    "  description: Two|  lines\n"_s},
        TReaderCase{"classes of the implementation section come after, local ones do not count",
                    Unit(u"type\r\n"
                         "  TPublic = class procedure Go; end;\r\n"_s,
                         u"uses System.SysUtils;\r\n"
                         "type\r\n"
                         "  THidden = class(TPublic) private procedure Help; end;\r\n"
                         "\r\n"
                         "procedure TPublic.Go;\r\n"
                         "type\r\n"
                         "  TLocal = class procedure Nope; end;\r\n"
                         "var\r\n"
                         "  R: record A: Integer; end;\r\n"
                         "  procedure Nested;\r\n"
                         "  begin\r\n"
                         "    case R.A of 1: begin end; end;\r\n"
                         "  end;\r\n"
                         "begin\r\n"
                         "  try\r\n"
                         "    Nested;\r\n"
                         "  finally\r\n"
                         "  end;\r\n"
                         "end;\r\n"
                         "\r\n"
                         "function Add(A, B: Integer): Integer; forward;\r\n"
                         "function Ext: Integer; stdcall; external 'lib.dll' name 'Ext';\r\n"
                         "\r\n"
                         "type\r\n"
                         "  TLater = class procedure Last; end;\r\n"
                         "\r\n"
                         "function Add(A, B: Integer): Integer;\r\n"
                         "begin\r\n"
                         "  Result := A + B;\r\n"
                         "end;\r\n"_s),
                    u"class TPublic = class\n"
                    "  public procedure Go\n"
                    "class THidden = class(TPublic)\n"
                    "  private procedure Help\n"
                    "class TLater = class\n"
                    "  public procedure Last\n"_s},
        TReaderCase{"a unit without classes", Unit(u"const X = 1;\r\n"_s), QString()},
        TReaderCase{"no unit: a program", u"program P; begin end."_s, u"no unit"_s},
        TReaderCase{"no unit: JSON", u"{\"Properties\": []}"_s, u"no unit"_s},
        TReaderCase{"a class that never ends is no class",
                    Unit(u"type\r\n  TOpen = class procedure A;\r\n"_s), QString()}));

// A routine whose name is missing names nothing: no body is taken for it, and no text beyond
// it is read as its name.
TEST(UnitReader, aRoutineWithoutANameIsNoMethodBody) {
    // The nameless "procedure ;" is followed by a complete "begin end;" and then by a proper
    // routine. A reader that searched on for a name could reach "T.Run" too early and pair it with
    // the wrong body, or count the first body as a routine as well.
    const std::optional<TUnitSource> unit =
        ReadUnitSource("unit A;\ninterface\nimplementation\nprocedure ;\nbegin\nend;\n"
                       "procedure T.Run;\nbegin\nend;\nend.");
    // An assertion that ends the test, because the lines below dereference the optional.
    ASSERT_TRUE(unit.has_value());
    // Checked before first() is called, which must not be used on an empty list. One routine is
    // expected from two "procedure" words.
    ASSERT_EQ(unit->Routines.size(), 1);
    EXPECT_EQ(unit->Routines.first().QualifiedName, u"T.Run"_s);
}

// A unit as libraries write them: several classes, comments, directives, declarations over
// several lines, and a long implementation.
TEST(UnitReader, readsALibraryStyleUnit) {
    // The directory macro has to expand to a string literal: it is joined at compile time with the
    // path that follows it, so a variable would not do here.
    QFile file(QStringLiteral(QUORBEL_UNIT_TEST_DIR "/units/OrderServices.pas"));
    // A missing or unreadable file stops the test here; otherwise it would show up further down as
    // a puzzling parse failure of empty input.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The reader gets the raw bytes of the file, since no text mode is asked for, so the line ends
    // arrive as they are stored.
    const std::optional<TUnitSource> unit = ReadUnitSource(file.readAll());
    ASSERT_TRUE(unit.has_value());
    // The name of a unit may have dots, and the parts before the last one belong to it.
    EXPECT_EQ(unit->Name, u"Shop.OrderServices"_s);
    // Compares all classes of the unit in one text. Two entries are worth knowing when the unit is
    // edited: the published property Number shows no accessors although SetNumber is listed as a
    // private method, and both AddLine overloads appear, so methods are not merged by name.
    // Members that fit no entry, such as the nested type, the constant and the fields no property
    // uses, have to turn up as "not taken" and may not vanish silently.
    EXPECT_EQ(RenderClasses(*unit),
              u"class EOrderError = class(Exception)\n"
              "class TOrder = class(TPersistent)\n"
              "  description: <summary>|  One order with its lines.|</summary>\n"
              "  public property Lines[Index: Integer]: TOrderLine read GetLine; default\n"
              "  public property State: TOrderState read FState\n"
              "  published property Number: string\n"
              "  private function GetLine(Index: Integer): TOrderLine\n"
              "  private procedure SetNumber(const Value: string)\n"
              "  protected procedure AssignTo(Dest: TPersistent); override\n"
              "  public constructor Create\n"
              "  public destructor Destroy; override\n"
              "  public procedure AddLine(const AArticle: string; AQuantity: Integer; "
              "APrice: Currency = 0); overload\n"
              "  public procedure AddLine(const ALine: TOrderLine); overload\n"
              "  not taken: FLines: TList<TOrderLine>;\n"
              "  not taken: procedure Dump(Strings: TStrings);\n"
              "class TOrderService = class(TInterfacedObject, IOrderService)\n"
              "  description: The service that takes orders and hands out their numbers.\n"
              "  public property OnChange: TOrderEvent read FOnChange write FOnChange\n"
              "  protected function Count: Integer\n"
              "  protected procedure Changed(Order: TOrder); virtual\n"
              "  public constructor Create(const APrefix: string = Prefix)\n"
              "  public destructor Destroy; override\n"
              "  public function Find(const ANumber: string; out AOrder: TOrder): Boolean\n"
              "  public function Place(AOrder: TOrder): string\n"
              "  public class function Instances: Integer; static\n"
              "  not taken: TNumbers = TDictionary<string, TOrder>;\n"
              "  not taken: Prefix = 'ORD-';\n"
              "  not taken: FInstances: Integer;\n"
              "  not taken: FOrders: TNumbers;\n"
              "class TNumberBook = class(TObject)\n"
              "  description: Keeps the numbers handed out today.\n"
              "  public procedure Note(const ANumber: string)\n"_s);
    // The rendering does not show which section a class comes from, so the flag is checked
    // separately. The last class is the right one to ask because classes of the implementation
    // section are listed after those of the interface.
    EXPECT_TRUE(unit->Classes.constLast().IsInImplementation);
}

// A member on one line as the window shows it: runs of blanks, line breaks and comments are one
// blank or none, whether the text is spread out or typed on one line already.
TEST(UnitReader, aMemberReadsAsOneLineHoweverItIsSpread) {
    // Each pair holds a source text and the line expected of it. Blanks go before ";" and inside
    // brackets, but a comment between two words still leaves one blank, as in "Get : Integer".
    // Blanks within a string literal are part of its value and stay, so 'a  b' keeps both. The
    // no-break space U+00A0 does not count as a blank and survives at the end of the line. The
    // views point at literals, so nothing they refer to goes away.
    const std::pair<QStringView, QStringView> cases[] = {
        {u"procedure Run(A: Integer; B: string);", u"procedure Run(A: Integer; B: string);"},
        {u"procedure  Run( A: Integer ;\r\n    B: string ) ;",
         u"procedure Run(A: Integer; B: string);"},
        {u"function Get { the value } : Integer; // why", u"function Get : Integer;"},
        {u"property Items[Index: Integer]: TObject read GetItem;",
         u"property Items[Index: Integer]: TObject read GetItem;"},
        {u"property Items[ Index: Integer ]: TObject", u"property Items[Index: Integer]: TObject"},
        {u"FName: string; (* kept *)", u"FName: string;"},
        {u"const S = 'a  b' ;", u"const S = 'a  b';"},
        {u"const C = #13#10;", u"const C = #13#10;"},
        {u"\tFCount:\tInteger;", u"FCount: Integer;"},
        {u"procedure Run;\u00A0", u"procedure Run;\u00A0"},
    };
    // The source is printed with a failure because several pairs expect the same line, and the
    // expected text alone would not tell which of them went wrong.
    for (const auto& [source, expected] : cases)
        EXPECT_EQ(OneLineText(source), expected.toString()) << source.toString().toStdString();

    // Random texts of tokens: typed on one line with single blanks, and spread with more
    // blanks and line breaks between the same tokens, they read alike.
    const QStringView tokens[] = {u"A", u"Run", u"(",  u")",       u"[",     u"]",
                                  u";", u",",   u":",  u"Integer", u"'x y'", u"<",
                                  u">", u"=",   u"..", u"0",       u"&begin"};
    // With a fixed seed the generator gives the same sequence on each run, as the C++ standard
    // defines it for this engine, so a failing text can be produced again.
    std::mt19937 random(2026);
    // Both texts are built side by side from the same draws; they must differ in the width of
    // their gaps and in nothing else.
    for (int round = 0; round < 2000; ++round) {
        QString typed;
        QString spread;
        // Between 1 and 12 tokens, so no round compares two empty texts.
        const int count = 1 + int(random() % 12);
        for (int i = 0; i < count; ++i) {
            const QStringView token = tokens[random() % std::size(tokens)];
            // Decided once for both texts. Were it drawn separately, "A" and "Run" could touch in
            // one text and be apart in the other, which makes them one identifier here and two
            // there, and the lines would rightly differ. The first token never has a gap before
            // it, so neither text starts with blanks.
            const bool apart = i > 0 && random() % 2 == 0;
            // For the tokens "Run", "(" and "A" with a gap before the last one only, this builds
            // "Run( A".
            typed.append(apart ? u" " : u"").append(token);
            // The same three tokens give "Run(", two blanks, CR LF, two blanks and "A" here, and
            // both texts have to read as the same line.
            spread.append(apart ? u"  \r\n  " : u"").append(token);
        }
        // No expected line is written down, only that both agree; the fixed pairs above pin down
        // what the line looks like.
        EXPECT_EQ(OneLineText(typed), OneLineText(spread)) << typed.toStdString();
    }
}

// Units of Delphi for .NET and units with a type declared per platform read whole, as the
// compiler reads them: a reserved word after a dot is part of a name, an assembly attribute
// stands on its own, and the other branch of a conditional declaration is no new declaration.
TEST(UnitReader, readsWholeWhatTheCompilerReadsInOneBranch) {
    // Each pair gives a unit and the single class expected of it. In the unit of TRange,
    // "Bounds.End" must not count as the end of the block, or the routine closes too early and
    // After is misread. In the unit of TPreview, taking the first branch of both conditionals
    // would give two "begin" and one "end", leaving a block open. Taking the "begin" of the first
    // conditional and the "end" from the {$ELSE} branch of the second gives two of each.
    const std::pair<QString, QString> cases[] = {
        {Unit(u"type\r\n  TForm1 = class(System.Windows.Forms.Form)\r\n"
              "  public\r\n    procedure Click(Sender: System.Object; T: System.Type);\r\n"
              "  end;\r\n"_s,
              u"procedure TForm1.Click(Sender: System.Object; T: System.Type);\r\n"
              "begin\r\n  if Sender is System.Object then Exit;\r\nend;\r\n"_s),
         u"TForm1"_s},
        {Unit(u"type\r\n  TAbout = class(TObject)\r\n    procedure Show;\r\n  end;\r\n"
              "  [assembly: RuntimeRequiredAttribute(TypeOf(TAbout))]\r\n"_s),
         u"TAbout"_s},
        {Unit(u"type\r\n  TAddr = {$IFDEF IPv6} TAddr6; {$ELSE} TAddr4; {$ENDIF}\r\n"
              "  TMreq = packed record\r\n    Group: TAddr;\r\n  end;\r\n"
              "  TSocket = class\r\n    procedure Join(const Req: TMreq);\r\n  end;\r\n"_s),
         u"TSocket"_s},
        {Unit(u"type\r\n  TRange = class\r\n    function Last: Integer;\r\n  end;\r\n"_s,
              u"function TRange.Last: Integer;\r\nbegin\r\n  Result := Bounds.End;\r\nend;\r\n"
              "\r\nprocedure After;\r\nbegin\r\nend;\r\n"_s),
         u"TRange"_s},
        // A block that one conditional opens in its first branch and another closes in its
        // last: the compiler reads the two together.
        {Unit(u"type\r\n  TPreview = class\r\n    procedure Scale(M, D: Integer);\r\n"
              "  end;\r\n"_s,
              u"procedure TPreview.Scale(M, D: Integer);\r\nbegin\r\n"
              "{$IF CompilerVersion >= 31}\r\n  if M > D then\r\n  begin\r\n{$ENDIF}\r\n"
              "    M := D;\r\n{$IF CompilerVersion <= 30}\r\n  inherited Scale(M, D);\r\n"
              "{$ELSE}\r\n  end;\r\n  inherited Scale(M, D);\r\n{$ENDIF}\r\nend;\r\n\r\n"
              "procedure After;\r\nbegin\r\nend;\r\n"_s),
         u"TPreview"_s},
    };
    for (const auto& [text, className] : cases) {
        // The reader works on bytes, so the text is encoded first, as it would be in a file.
        const std::optional<TUnitSource> unit = ReadUnitSource(text.toUtf8());
        ASSERT_TRUE(unit) << text.toStdString();
        // Checked apart from the class names: the interface alone could yield the right class even
        // if the reader lost its way in the implementation that follows.
        EXPECT_TRUE(unit->IsComplete) << text.toStdString();
        // Only the names matter here; the entries of the classes are covered by the table of
        // units.
        QStringList names;
        for (const TUnitClass& c : unit->Classes)
            names.append(c.Name);
        // The whole list is compared, so a record or alias such as TMreq or TAddr that was taken
        // for a class would fail as well as a class that was lost.
        EXPECT_EQ(names, QStringList{className}) << text.toStdString();
    }
}

// Where the reader loses a class that the unit begins to declare, and why: the place of a
// comment left open before, else the place where its "end" should have come.
TEST(UnitReader, aLostClassIsPlacedByLineAndColumn) {
    using TCause = TUnitSource::TLostClass::TCause;
    // One unit in which TOpen gets lost, with the place and cause to be reported. Line and Column
    // count from 1. They are of type qsizetype so that the std::pair built from them has the same
    // type as the pairs that are cast to qsizetype further down.
    struct TCase {
        const char* What;
        QString Declarations;
        qsizetype Line;
        qsizetype Column;
        TCause Cause;
    };
    // The interface's declarations begin on line 8 of Unit().
    const TCase cases[] = {
        {"no end", u"type\r\n  TOpen = class\r\n    procedure Run;\r\n"_s, 12, 1, TCause::NoEnd},
        {"a comment left open",
         u"type\r\n  TOpen = class\r\n    { Run\r\n    procedure Run;\r\n  end;\r\n"_s, 10, 5,
         TCause::UnclosedComment},
    };
    // Both units declare a class named TOpen, so its name is checked as a constant and the rows
    // hold only what differs.
    for (const TCase& c : cases) {
        const std::optional<TUnitSource> unit = ReadUnitSource(Unit(c.Declarations).toUtf8());
        // Losing a class does not make the unit unreadable: a result is still expected, and it
        // carries the report of the loss.
        ASSERT_TRUE(unit) << c.What;
        // Has to hold before the name, place and cause are read through it below.
        ASSERT_TRUE(unit->LostClass) << c.What;
        EXPECT_EQ(unit->LostClass->Name, u"TOpen"_s) << c.What;
        EXPECT_EQ(LineAndColumn(unit->Content.Text(), unit->LostClass->At),
                  std::pair(c.Line, c.Column))
            << c.What;
        // The cause is checked beside the place because both units lack an "end" as far as the
        // reader can see: in the second, the open comment swallows the one that is written there.
        EXPECT_EQ(unit->LostClass->Cause, c.Cause) << c.What;
    }
    // Lines end with CR LF, LF or CR alike.
    EXPECT_EQ(LineAndColumn(u"a\r\nb\nc\rd", 7), std::pair(qsizetype(4), qsizetype(1)));
    EXPECT_EQ(LineAndColumn(u"a\r\nbc", 5), std::pair(qsizetype(2), qsizetype(3)));
}

// A description written into a class's comment in the comment's own form reads back as it was
// written, whatever the form and the text; a text the form cannot hold is left to the banner.
TEST(UnitReader, aDescriptionKeepsTheFormOfItsComment) {
    // The "x" stands for the text that gets replaced; what surrounds it is the form to be kept.
    // "//x" and "// x" are separate forms because the blank after the slashes differs, and the
    // last one has its braces on lines of their own with the text indented between them.
    const QStringView forms[] = {u"/// <summary>x</summary>", u"//x", u"// x", u"{ x }", u"(* x *)",
                                 u"{\r\n    x\r\n  }"};
    // Chosen to look like parts of comments: summary tags, opening signs, slashes and a quote,
    // next to plain words and a letter outside ASCII. None of them holds "}" or ")", so no
    // description built from them can close a comment early.
    const QStringView words[] = {u"Ein", u"<summary>", u"</summary>", u"Text", u"ä",
                                 u"{",   u"(",         u"*",          u"//",   u"'"};
    // A fixed seed again, so that a failing description comes back on the next run.
    std::mt19937 random(34);
    for (int round = 0; round < 600; ++round) {
        QStringList lines;
        // The number of lines, 1 to 4, is drawn once in the loop's first part. Drawn in the
        // condition, it would change with each pass and shift all later draws.
        for (int line = 0, count = 1 + int(random() % 4); line < count; ++line) {
            QString text;
            // Between 0 and 3 words; a line without words is wanted, as blank lines in the middle
            // of a description have to survive too.
            for (int w = 0, n = int(random() % 4); w < n; ++w)
                text.append(w > 0 ? u" " : u"").append(words[random() % std::size(words)]);
            lines.append(text);
        }
        // A description has no blank lines at its ends, as the window keeps it.
        while (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        // Only the ends are trimmed. The lines "", "Ein", "" and "Text" become "Ein", "" and
        // "Text", with the inner blank line kept.
        while (!lines.isEmpty() && lines.constFirst().isEmpty())
            lines.removeFirst();
        // Lines that were all blank leave no description to write, so the round is skipped.
        if (lines.isEmpty())
            continue;
        // The break has to be the same as the one handed to CommentInItsForm below, since the text
        // read back is compared character by character, breaks included.
        const QString description = lines.join(u"\r\n");
        for (const QStringView form : forms) {
            // Gives no value when the form cannot take the text, which is a permitted outcome and
            // not an error in itself.
            const std::optional<QString> comment =
                CommentInItsForm(form, description, u"  "_s, u"\r\n"_s);
            if (!comment) {
                // A refusal is accepted only for a text with a sign that closes a block comment.
                // As the word list stands, no description has one, so any refusal fails the test;
                // a word such as "}" added to the list would make this branch pass for the brace
                // form.
                EXPECT_TRUE(description.contains(u'}') || description.contains(u"*)"))
                    << description.toStdString();
                // There is no comment to read back, and the check below would dereference an empty
                // optional.
                continue;
            }
            // Writing and reading must be exact opposites: what CommentText takes out of the new
            // comment has to be the description, with no blank or break gained or lost.
            EXPECT_EQ(CommentText(*comment), description)
                << form.toString().toStdString() << " | " << comment->toStdString();
        }
    }
    // The generator's banner stays a banner.
    const QString rule(65, u'=');
    // A brace comment whose first and last lines are rules of 65 "=" is the banner. Its layout is
    // otherwise close to the last of the forms above, which does accept a text, so it is the rules
    // that must make the difference. No value may come back even for a text as plain as "y", or
    // the banner would be overwritten as if it were a description.
    EXPECT_FALSE(CommentInItsForm(u"{"_s + rule + u"\r\n    x\r\n   "_s + rule + u"}"_s, u"y"_s,
                                  u"  "_s, u"\r\n"_s));
}
