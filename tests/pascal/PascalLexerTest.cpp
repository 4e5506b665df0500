// The one tokenizer: the places where the entry rules and the unit reader once read Pascal
// differently, and the tables of reserved words and directives.
#include "pascal/PascalLexer.h"
#include "entries/EntryRules.h"
#include "pascal/AsciiWordRun.h"
#include "pascal/PascalSyntax.h"

#include "QtPrinting.h"

#include <QRandomGenerator>
#include <QStringList>

#include <random>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The tokens of a text, one a line: kind, text, and "!" where it or the gap before it is
// unclosed.
QString Tokens(const QString& text) {
    const TPascalLexer lexer(text);
    QStringList lines;
    // The loop has no condition because the end token has to be written as well: it carries the
    // mark for a comment left open at the end of the text. Each scan goes on where the last token
    // ended.
    for (TToken t = lexer.Scan(0);; t = lexer.Scan(t.End)) {
        // Indexed by the number of the token's kind, so the words must stand in the order of
        // TTokenKind.
        static const char* const kKinds[] = {"end", "word", "number", "string", "symbol"};
        QString line = QString::fromLatin1(kKinds[int(t.Kind)]);
        if (t.Kind == TTokenKind::Word && IsReservedKeyword(t.Keyword))
            line += u" reserved"_s;
        // The end token has no text of its own and shows as "end" alone.
        if (t.Kind != TTokenKind::End)
            line += u' ' + text.sliced(t.Start, t.End - t.Start);
        // For "B (* open" this gives "word B" and then "end !", since the open comment is the gap
        // before the end token, not a token itself.
        if (t.Unclosed)
            line += u" !"_s;
        lines.append(line);
        if (t.Kind == TTokenKind::End)
            break;
    }
    return lines.join(u'\n');
}

// The expected tokens are one string in the format that Tokens writes, so a change to that format
// changes all the cases below.
struct TTokenCase {
    const char* what;
    QString text;
    QString tokens;
};

// Shows the description of a case instead of its text, which may hold lone surrogates and line
// breaks.
void PrintTo(const TTokenCase& c, std::ostream* os) {
    *os << c.what;
}

class LexerTokens : public testing::TestWithParam<TTokenCase> {};

} // namespace

// Compares the whole listing at once, so a missing, additional or wrongly split token fails the
// case just as a wrong kind does.
TEST_P(LexerTokens, readsTheTextAsDelphiDoes) {
    EXPECT_EQ(Tokens(GetParam().text), GetParam().tokens) << GetParam().what;
}

// Several cases sit where a longer or shorter token would be plausible: "1..5" is a number, ".."
// and a number, not the fraction "1." with ".5" behind it, and "'It''s'#13#$0A" is one string,
// while the blank before "'a'" begins another.
INSTANTIATE_TEST_SUITE_P(
    Lexer, LexerTokens,
    testing::Values(
        TTokenCase{"Unicode letters, a combining mark and a letter beyond the BMP are one word",
                   u"Größe Cafe\u0301 \U0001D400x _1"_s,
                   u"word Größe\nword Cafe\u0301\nword \U0001D400x\nword _1\nend"_s},
        TTokenCase{"a character that is no letter ends a word; a lone surrogate is none",
                   u"a\u00A0b c"_s + QChar(0xD800) + u"d"_s,
                   u"word a\nsymbol \u00A0\nword b\nword c\nsymbol "_s + QChar(0xD800) +
                       u"\nword d\nend"_s},
        TTokenCase{"string and nil are reserved, &begin and directives are not",
                   u"string nil &begin read Inline"_s,
                   u"word reserved string\nword reserved nil\nword &begin\nword read\n"
                   "word reserved Inline\nend"_s},
        TTokenCase{"numbers, ranges and fractions", u"$FF 1..5 1.5e-3 &17 %101"_s,
                   u"number $FF\nnumber 1\nsymbol ..\nnumber 5\nnumber 1.5e-3\nnumber &17\n"
                   "number %101\nend"_s},
        TTokenCase{"strings with quotes and character codes; a lone # is a symbol",
                   u"'It''s'#13#$0A 'a' #x"_s,
                   u"string 'It''s'#13#$0A\nstring 'a'\nsymbol #\nword x\nend"_s},
        TTokenCase{"a quoted part ends at its line's end, unclosed", u"'open\r\nX"_s,
                   u"string 'open !\nword X\nend"_s},
        TTokenCase{"comments and directives are gaps; an unclosed one runs to the end",
                   u"A {x} (*y*) // z\r\n{$IFDEF D} B (* open"_s, u"word A\nword B\nend !"_s},
        TTokenCase{"two-character symbols", u"a:=b<=c<>d>=e(.1.)"_s,
                   u"word a\nsymbol :=\nword b\nsymbol <=\nword c\nsymbol <>\nword d\n"
                   "symbol >=\nword e\nsymbol (.\nnumber 1\nsymbol .)\nend"_s}));

TEST(LexerWords, everyReservedWordIsReservedInAnyLetterCaseAndEscapedNever) {
    // The list is written out here rather than taken from the lexer's table, so that a word lost
    // from the table is noticed.
    const QStringList reserved =
        u"and array as asm begin case class const constructor destructor dispinterface div do "
        "downto else end except exports file finalization finally for function goto if "
        "implementation in inherited initialization inline interface is label library mod nil "
        "not object of or packed procedure program property raise record repeat resourcestring "
        "set shl shr string then threadvar to try type unit until uses var while with xor"_s.split(
            u' ');
    // Guards the list itself: the literal is joined from several lines, and a blank missing at a
    // seam would merge two words into one.
    ASSERT_EQ(reserved.size(), 64);
    for (const QString& word : reserved) {
        EXPECT_TRUE(IsReservedWord(word)) << word.toStdString();
        EXPECT_TRUE(IsReservedWord(word.toUpper())) << word.toStdString();
        EXPECT_FALSE(IsReservedWord(u'&' + word)) << word.toStdString();
        const QString escaped = u'&' + word;
        // The "&" turns a reserved word into an ordinary identifier, so the token has to pass as a
        // name and not merely fail to be reserved.
        EXPECT_TRUE(TPascalLexer(escaped).Scan(0).IsName()) << word.toStdString();
    }
    // Near misses: words with a meaning only in certain places, and words that begin with a
    // reserved one, such as "ends", or resemble one but for a letter beyond ASCII.
    for (const QString& word : {u"private"_s, u"read"_s, u"Ende"_s, u"ends"_s, u"s"_s, u"ÄND"_s})
        EXPECT_FALSE(IsReservedWord(word)) << word.toStdString();
}

TEST(LexerWords, directivesAreKnownWhereTheyStand) {
    // The places are bits that can be combined; 0 stands for a word that is no directive anywhere.
    struct TDirectiveCase {
        const char16_t* word;
        std::uint8_t places;
    };
    // "inline" and "library" are reserved words and directives at once, so one table does not
    // exclude the other. "dispid" stands for both methods and properties, and "&read" shows that
    // an escaped word loses its meaning as a directive.
    const TDirectiveCase cases[] = {
        {u"virtual", kMethodDirective},
        {u"Override", kMethodDirective},
        {u"inline", kMethodDirective},
        {u"message", kMethodDirective},
        {u"dispid", kMethodDirective | kPropertyDirective},
        {u"deprecated", kHintDirective},
        {u"library", kHintDirective},
        {u"far", kOldDirective},
        {u"assembler", kOldDirective},
        {u"external", kRoutineDirective},
        {u"forward", kRoutineDirective},
        {u"read", kPropertyDirective},
        {u"nodefault", kPropertyDirective},
        {u"implements", kPropertyDirective},
        {u"absolute", kOtherDirective},
        {u"Count", 0},
        {u"&read", 0},
    };
    // Compares the full set of bits, so a place too many fails as well as one that is missing.
    for (const TDirectiveCase& c : cases)
        EXPECT_EQ(DirectivePlaces(QStringView(c.word)), c.places)
            << QString::fromUtf16(c.word).toStdString();
}

// The entry rules and the unit reader take the same identifiers, because both go through the
// lexer; here through the entry rules.
TEST(LexerInEntries, entriesReadIdentifiersCommentsAndWordsByTheLexersRules) {
    struct TEntryCase {
        QString text;
        bool taken;
    };
    // The same word can be taken in one position and refused in another: "string" is a type but no
    // name, "Read" is a name, while "read" is refused where the type belongs.
    const TEntryCase properties[] = {
        {u"Größe: Integer"_s, true},
        {u"Cafe\u0301: Integer"_s, true},
        {u"\U0001D400: Integer"_s, true},
        {u"A\u00A0B: Integer"_s, false},
        {u"Count: Integer { open"_s, false},
        {u"Count: Integer (* open"_s, false},
        {u"Count: Integer { closed }"_s, true},
        {u"string: Integer"_s, false},
        {u"&string: Integer"_s, true},
        {u"Value: nil"_s, false},
        {u"Value: string"_s, true},
        {u"Value: read"_s, false},
        {u"Value: local"_s, false},
        {u"Read: Integer"_s, true},
    };
    for (const TEntryCase& c : properties)
        EXPECT_EQ(ParsePropertyEntry(c.text, TVisibility::vPublic).has_value(), c.taken)
            << c.text.toStdString();

    // Knowing a directive is not the same as taking it: "far" and "external" have places in the
    // table above, yet an entry with them is refused. The last two cases differ in the closing
    // quote: inside a closed string "{" opens no comment, while an open string takes the rest of
    // the heading with it.
    const TEntryCase methods[] = {
        {u"procedure Größe;"_s, true},
        {u"procedure Run; { open"_s, false},
        {u"procedure Run; inline;"_s, true},
        {u"procedure Run; far;"_s, false},
        {u"procedure Run; external;"_s, false},
        {u"procedure Run; deprecated 'Use Go';"_s, true},
        {u"procedure Read; virtual;"_s, true},
        {u"procedure Run(const S: string = '{');"_s, true},
        {u"procedure Run(const S: string = 'open);"_s, false},
    };
    for (const TEntryCase& c : methods)
        EXPECT_EQ(IsMethodDeclaration(c.text), c.taken) << c.text.toStdString();
}

// Whatever the text, scanning makes progress, covers the text without overlaps, and a word the
// scanner finds is the identifier the entry reader finds at the same place.
TEST(LexerInEntries, scannerAndReaderAgreeOnRandomTexts) {
    // The last character takes two code units, and the texts are put together unit by unit, so
    // they hold lone surrogates as well as whole pairs.
    const QString alphabet = u"aZ_09&$#%'{}()*/.:;<>=[]\r\n \tÄé\u0301\u00A0\U0001D400"_s;
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(33);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        const int length = random.bounded(1, 40);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(alphabet.size()));
        const TPascalLexer lexer(text);
        qsizetype previousEnd = 0;
        for (TToken t = lexer.Scan(0); t.Kind != TTokenKind::End; t = lexer.Scan(t.End)) {
            // A token may begin behind the end of the previous one, since blanks and comments lie
            // between them, but never before it.
            ASSERT_GE(t.Start, previousEnd) << text.toStdString();
            // An empty token would make the loop scan the same place forever; the assertion leaves
            // the test instead.
            ASSERT_GT(t.End, t.Start) << text.toStdString();
            if (t.Kind == TTokenKind::Word) {
                TPascalReader reader(text);
                // The reader starts at the token rather than at the beginning of the text, so only
                // the extent of the identifier is compared, whatever stands before it.
                reader.MoveTo(t.Start);
                EXPECT_EQ(reader.ReadIdentifier(),
                          QStringView(text).sliced(t.Start, t.End - t.Start))
                    << text.toStdString();
            }
            previousEnd = t.End;
        }
    }
}

// Keys of names and types are made in lower case on ASCII's short way; they are the keys
// QString::toLower makes, for any letters.
TEST(LexerWords, lowerCaseKeysAreTheKeysOfToLower) {
    // "İ" is the telling sample: its lower case is "i" with a combining dot, so the key is longer
    // than the name, and a conversion unit by unit in place would get it wrong.
    const QString samples[] = {u""_s,      u"tlist"_s,    u"TList<Integer>"_s,
                               u"ÄRGER"_s, u"İNDEX"_s,    u"Straße"_s,
                               u"ΣΟΦΙΑ"_s, u"A\u0130B"_s, u"x\U0001D400y"_s};
    for (const QString& sample : samples)
        EXPECT_EQ(LowerCase(sample), sample.toLower()) << sample.toStdString();
    // The generator's sequence is laid down by the C++ standard, and taking remainders instead of
    // a library distribution keeps the texts the same on each platform.
    std::mt19937 random(7);
    // ASCII and other letters are mixed so that the first letter beyond ASCII can stand at any
    // position, which is where the short way has to give up.
    const char16_t letters[] = {u'a', u'Z', u'_', u'0', u'<', u'Ä', u'ß', u'İ', u'Σ', u' '};
    for (int round = 0; round < 1000; ++round) {
        QString text;
        for (int i = 0, n = int(random() % 10); i < n; ++i)
            text.append(QChar(letters[random() % std::size(letters)]));
        EXPECT_EQ(LowerCase(text), text.toLower()) << text.toStdString();
    }
}

// The run of ASCII letters, digits and "_" ends where the test of each character ends it, for
// every character around the ranges and at every length.
TEST(LexerWords, asciiWordRunsEndWhereEachCharacterSaysSo) {
    // The plain definition that AsciiWordRunEnd is measured against; it looks at one character at
    // a time and leaves out letters beyond ASCII.
    const auto isWordPart = [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'_';
    };
    // Holds the first and last character of each range and their neighbours, such as "`" before
    // "a" and ":" behind "9". Others have a word character in just one of their bytes: 0x0141 ends
    // in the byte of "A" and 0x4100 begins with it, so a test that narrows to bytes carelessly
    // would take them.
    const char16_t edges[] = {u'a',   u'z',   u'A',   u'Z',   u'0',   u'9',   u'_',
                              u'`',   u'{',   u'@',   u'[',   u'/',   u':',   u'^',
                              u' ',   u'\r',  0x7F,   0x80,   0xC0,   0xE1,   0x0141,
                              0x0161, 0x4100, 0x8061, 0xD800, 0xDC00, 0xFF41, 0x0030 | 0x100};
    std::mt19937 random(11);
    for (int round = 0; round < 20000; ++round) {
        std::u16string text;
        // Up to 39 characters, so that runs end at many different lengths and offsets.
        for (int i = 0, n = int(random() % 40); i < n; ++i) {
            // Mostly word characters, so that runs are long.
            text.push_back(random() % 4 != 0 ? u"aZ0_q9Mx"[random() % 8]
                                             : edges[random() % std::size(edges)]);
        }
        const qsizetype size = qsizetype(text.size());
        // Includes the position behind the last character, where the run is empty and its end is
        // the start. For "aZ`9" the expected ends from 0, 2 and 3 are 2, 2 and 4.
        for (qsizetype at = 0; at <= size; ++at) {
            qsizetype expected = at;
            while (expected < size && isWordPart(text[std::size_t(expected)]))
                ++expected;
            ASSERT_EQ(AsciiWordRunEnd(text.data(), at, size), expected)
                << QString::fromStdU16String(text).toStdString() << " from " << at;
        }
    }
}

// Names match as Qt's case folding matches them; ASCII is compared on a short way that must
// agree with it, and a difference beyond ASCII anywhere in the name is folded whole.
TEST(LexerWords, namesMatchInAnyLetterCaseAsUnicodeFoldsThem) {
    // "@" and "`", like "[" and "{", differ by the same bit as "A" and "a" but are no letters. The
    // Kelvin sign and the long s fold to ASCII letters, and the two lone surrogates at the end can
    // meet and form U+10428, the small form of U+10400.
    const std::u16string alphabet[] = {
        u"a", u"A", u"z", u"Z", u"@",          u"`",          u"[",      u"{",
        u"_", u"0", u"k", u"K", u"\u212A",     u"s",          u"\u017F", u"ß",
        u"ä", u"Ä", u"İ", u"i", u"\U00010400", u"\U00010428", u"\xD801", u"\xDC28"};
    // Names of different length never match, which also settles "Straße" against "STRASSE", 6
    // units against 7.
    const auto reference = [](QStringView a, QStringView b) {
        return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
    };
    // Fixed pairs for the cases that matter most, so that they are covered whatever the random
    // texts bring. Some must not match: the expected answer comes from the reference, not from the
    // pair.
    const std::pair<QString, QString> named[] = {{u"GetCount"_s, u"getcount"_s},
                                                 {u"F@"_s, u"f`"_s},
                                                 {u"A[0]"_s, u"a{0}"_s},
                                                 {u"Kelvin"_s, u"\u212Aelvin"_s},
                                                 {u"\U00010400x"_s, u"\U00010428X"_s},
                                                 {u"\u017Fet"_s, u"Set"_s},
                                                 {u"Straße"_s, u"STRASSE"_s},
                                                 {u"ÄRGER"_s, u"ärger"_s}};
    for (const auto& [a, b] : named)
        EXPECT_EQ(EqualsIgnoringCase(a, b), reference(a, b)) << a.toStdString();
    std::mt19937 random(5);
    const auto randomText = [&] {
        std::u16string text;
        for (int i = 0, n = int(random() % 6); i < n; ++i)
            text += alphabet[random() % std::size(alphabet)];
        return QString::fromStdU16String(text);
    };
    for (int round = 0; round < 200000; ++round) {
        const QString a = randomText();
        // Mostly a with some of its letters in the other case, so that many pairs match.
        QString b = random() % 3 == 0 ? randomText() : a;
        // Iterating over b by non-const reference detaches it from a, with which it may share its
        // data, so the changes below leave a as it was.
        for (QChar& c : b) {
            // Flipping this bit swaps the case of a letter, but turns "@" into "`" and "0" into a
            // control character, so the pairs also hold differences that must not count as letter
            // case.
            if (c.unicode() < 0x80 && random() % 2 == 0)
                c = QChar(c.unicode() ^ 0x20);
        }
        ASSERT_EQ(EqualsIgnoringCase(a, b), reference(a, b))
            << a.toStdString() << " / " << b.toStdString();
    }
}

// A dotted name's last part, as the unit reader and the update cut it: the dots inside angle
// brackets belong to the type arguments.
TEST(PascalSyntax, theLastPartOfADottedNameLeavesTypeArgumentsWhole) {
    // In "TCache<A.B>.Put" the dot inside the brackets is passed over and the one behind ">" cuts,
    // which gives "Put". In the last case all dots lie inside brackets, so the name comes back
    // whole.
    const std::pair<QStringView, QStringView> cases[] = {
        {u"Run", u"Run"},
        {u"TFoo.Run", u"Run"},
        {u"TCache<A.B>.Put", u"Put"},
        {u"TOuter.TInner.Run", u"Run"},
        {u"System.SysUtils.Exception", u"Exception"},
        {u"System.Generics.Collections.TList<System.Integer>", u"TList<System.Integer>"},
        {u"TDictionary<string, TList<System.TObject>>",
         u"TDictionary<string, TList<System.TObject>>"},
    };
    for (const auto& [name, last] : cases)
        EXPECT_EQ(OwnTypeName(name), last) << name.toString().toStdString();
}

// Types Delphi takes as one, for the Windows targets, have one key; others keep theirs apart.
TEST(PascalSyntax, typesDelphiTakesAsOneHaveOneKey) {
    // Aliases count inside type arguments and behind "array of" as well, and blanks and the
    // "System." prefix make no difference. The prefix has to be exactly that unit:
    // "TSystem.Integer" stays a type of its own.
    const struct {
        QStringView a, b;
        bool same;
    } cases[] = {
        {u"Integer", u"Longint", true},
        {u"integer", u"System.Integer", true},
        {u"Cardinal", u"LongWord", true},
        {u"string", u"UnicodeString", true},
        {u"Char", u"System.WideChar", true},
        {u"PChar", u"PWideChar", true},
        {u"Int32", u"Integer", true},
        {u"UInt8", u"Byte", true},
        {u"Real", u"Double", true},
        {u"TList<Longint>", u"TList < System.Integer >", true},
        {u"TDictionary<string, TList<LongWord>>", u"TDictionary<UnicodeString,TList<Cardinal>>",
         true},
        {u"Integer", u"Int64", false},
        {u"Integer", u"NativeInt", false},
        {u"string", u"AnsiString", false},
        {u"Char", u"AnsiChar", false},
        // Only the System unit's names are aliases.
        {u"MyUnit.Longint", u"Integer", false},
        {u"TSystem.Integer", u"Integer", false},
        {u"array of Longint", u"array of Integer", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameType(c.a, c.b), c.same)
            << c.a.toString().toStdString() << " / " << c.b.toString().toStdString();
        // Equal keys must mean the same as SameType, in both directions, so that a lookup by key
        // and a direct comparison cannot disagree on a pair of types.
        EXPECT_EQ(TypeIdentityKey(c.a) == TypeIdentityKey(c.b), c.same);
    }
}
