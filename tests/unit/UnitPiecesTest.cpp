// A long unit is read in pieces on several threads, each from a place where a declaration
// seems to begin: what the reader makes of any unit must be the same as read whole, wherever
// the pieces begin (in a comment, a body, a conditional block) and however small they are.
#include "UnitReadCheck.h"

#include "unit/UnitReader.h"

#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kTestsDir = QStringLiteral(QUORBEL_UNIT_TEST_DIR) + u"/.."_s;

// Piece sizes from one line each to a few declarations each.
constexpr qsizetype kPieceSizes[] = {1, 17, 120, 1000};

void ExpectSameInPieces(const QByteArray& bytes, const std::string& what) {
    const std::optional<TUnitSource> whole = ReadUnitSource(bytes, -1);
    for (const qsizetype pieceSize : kPieceSizes) {
        const std::optional<TUnitSource> pieces = ReadUnitSource(bytes, pieceSize);
        ASSERT_EQ(whole.has_value(), pieces.has_value()) << what << ", pieces of " << pieceSize;
        if (whole) {
            EXPECT_EQ(DescribeReading(*pieces).toStdString(), DescribeReading(*whole).toStdString())
                << what << ", pieces of " << pieceSize;
        }
    }
}

// A unit made of what real units hold, in any order: classes with comments above them,
// conditional blocks around members, declarations and bodies, comments and strings that hold
// what looks like the beginning of a declaration, bodies with nested blocks.
class TRandomUnit {
public:
    explicit TRandomUnit(quint32 seed) : FRandom(seed) {}

    QString Make() {
        QString text = u"unit Pieces;\r\n\r\ninterface\r\n\r\nuses\r\n  System.Classes;\r\n\r\n"_s;
        const int interfaceParts = 5 + Below(40);
        for (int i = 0; i < interfaceParts; ++i)
            text += InterfacePart(i);
        text += u"\r\nimplementation\r\n\r\n"_s;
        const int implementationParts = 5 + Below(40);
        for (int i = 0; i < implementationParts; ++i)
            text += ImplementationPart(i);
        if (OneIn(3))
            text += u"initialization\r\n  Init;\r\n"_s;
        text += u"end.\r\n"_s;
        // A comment left open somewhere now and then takes the rest of the unit.
        if (OneIn(15)) {
            const qsizetype at = Below(int(text.size()));
            text.insert(at, OneIn(2) ? u"{ open "_s : u"(* open "_s);
        }
        return text;
    }

private:
    int Below(int n) { return int(FRandom.bounded(n)); }
    bool OneIn(int n) { return Below(n) == 0; }
    QString Pick(const QStringList& items) { return items.at(Below(int(items.size()))); }

    QString Directive() {
        return Pick({u"{$IFDEF DEBUG}\r\n"_s, u"{$IFNDEF FPC}\r\n"_s, u"{$ELSE}\r\n"_s,
                     u"{$ENDIF}\r\n"_s, u"{$M+}\r\n"_s, u"{$M-}\r\n"_s, u"(*$IFDEF X*)\r\n"_s,
                     u"{$I other.inc}\r\n"_s});
    }

    // Text that looks like the beginning of a declaration but is none.
    QString Decoy() {
        return Pick({u"{ ;\r\n  TDecoy = class(TObject)\r\nprocedure TDecoy.Run; }\r\n"_s,
                     u"(* end;\r\nprocedure TDecoy.Run;\r\n*)\r\n"_s, u"// end;\r\n"_s,
                     u"  { a; }\r\n"_s});
    }

    QString Member(int i) {
        switch (Below(8)) {
        case 0:
            return u"    FValue%1: Integer; // Größe; mit ; 😀\r\n"_s.arg(i);
        case 1:
            return u"    procedure Run%1(const A: string = 'end; begin');\r\n"_s.arg(i);
        case 2:
            return u"    function Get%1: Integer; virtual; abstract;\r\n"_s.arg(i);
        case 3:
            return u"    property Value%1: Integer read FValue%1 write FValue%1;\r\n"_s.arg(i);
        case 4:
            return u"    {$IFDEF DEBUG}\r\n    procedure Dump%1;\r\n    {$ENDIF}\r\n"_s.arg(i);
        case 5:
            return u"    class var FCount%1: Integer;\r\n"_s.arg(i);
        case 6:
            return u"  type\r\n    TInner%1 = record A: Integer; end;\r\n"_s.arg(i);
        default:
            return u"    constructor Create(AOwner: TComponent;\r\n      A%1: Integer); overload;\r\n"_s
                .arg(i);
        }
    }

    QString ClassDeclaration(int i) {
        QString text = OneIn(2) ? u"  /// <summary>Klasse %1; end;</summary>\r\n"_s.arg(i)
                                : u"  { Klasse %1 }\r\n"_s.arg(i);
        text += u"  TItem%1 = class(TPersistent)\r\n"_s.arg(i);
        const int members = Below(8);
        for (int m = 0; m < members; ++m) {
            if (OneIn(3))
                text += Pick({u"  private\r\n"_s, u"  strict protected\r\n"_s, u"  public\r\n"_s,
                              u"  published\r\n"_s});
            text += OneIn(6) ? Directive() : Member(m);
        }
        return text + u"  end;\r\n\r\n"_s;
    }

    QString InterfacePart(int i) {
        switch (Below(10)) {
        case 0:
            return Directive();
        case 1:
            return Decoy();
        case 2:
            return u"type\r\n"_s;
        case 3:
            return u"  TForward%1 = class;\r\n  TMeta%1 = class of TObject;\r\n"_s.arg(i);
        case 4:
            return u"  TPoint%1 = record\r\n    X, Y: Integer;\r\n  end;\r\n"_s.arg(i);
        case 5:
            return u"const\r\n  Limit%1 = 10; // ;\r\nvar\r\n  Count%1: Integer;\r\ntype\r\n"_s.arg(
                i);
        case 6:
            return u"  TEvent%1 = procedure(Sender: TObject) of object;\r\n"_s.arg(i);
        default:
            return ClassDeclaration(i);
        }
    }

    QString Body() {
        switch (Below(5)) {
        case 0:
            return u"begin\r\n  case A of\r\n    0: B := 'end;';\r\n  else\r\n    B := '';\r\n  "
                   u"end;\r\nend;\r\n\r\n"_s;
        case 1:
            return u"var\r\n  Old: Integer;\r\nbegin\r\n  try\r\n    Old := 1;\r\n  finally\r\n  "
                   u"  Free;\r\n  end;\r\nend;\r\n\r\n"_s;
        case 2:
            return u"\r\n  procedure Local;\r\n  begin\r\n  end;\r\n\r\nbegin\r\n  Local;\r\n"
                   u"end;\r\n\r\n"_s;
        case 3:
            return u"begin\r\n{$IFDEF DEBUG}\r\n  if A then begin\r\n{$ENDIF}\r\n  Run;\r\n"
                   u"{$IFDEF DEBUG}\r\n  end;\r\n{$ENDIF}\r\nend;\r\n\r\n"_s;
        default:
            return u"asm\r\n  MOV EAX, 1\r\nend;\r\n\r\n"_s;
        }
    }

    QString ImplementationPart(int i) {
        switch (Below(9)) {
        case 0:
            return Directive();
        case 1:
            return Decoy();
        case 2:
            return u"type\r\n"_s + ClassDeclaration(1000 + i);
        case 3:
            return u"class procedure TItem%1.Make;\r\n"_s.arg(Below(20)) + Body();
        case 4:
            return u"procedure Helper%1(A: Integer); forward;\r\n\r\n"_s.arg(i);
        default:
            return u"{ TItem%1 }\r\n\r\nprocedure TItem%1.Run%2(const A: string);\r\n"_s
                       .arg(Below(20))
                       .arg(i) +
                   Body();
        }
    }

    QRandomGenerator FRandom;
};

} // namespace

TEST(UnitPieces, theTestsUnitsReadTheSameInPieces) {
    int units = 0;
    for (QDirIterator it(kTestsDir, {u"*.pas"_s}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ExpectSameInPieces(file.readAll(), file.fileName().toStdString());
        ++units;
    }
    EXPECT_GT(units, 50);
}

// In each encoding a unit may have: the pieces count their places in the file's bytes.
TEST(UnitPieces, randomUnitsReadTheSameInPieces) {
    for (quint32 seed = 1; seed <= 300; ++seed) {
        const QString text = TRandomUnit(seed).Make();
        QByteArray utf16 = "\xFF\xFE";
        utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        const std::string what = "seed " + std::to_string(seed);
        ExpectSameInPieces(text.toUtf8(), what);
        ExpectSameInPieces(utf16, what + ", UTF-16");
        ExpectSameInPieces(text.toLatin1(), what + ", Windows-1252");
        if (HasFailure())
            return;
    }
}
