// Property-based test of the entry rules: small random edits of valid method and property lines
// (a character or a token deleted, inserted, doubled or swapped) are either refused as Add
// refuses them, or give a unit that compiles. make test compiles a few hundred taken texts, make
// fuzz many more with a fresh seed. QUORBEL_RANDOM_EDITS sets how many taken texts,
// QUORBEL_RANDOM_SEED the seed.
//
// Free Pascal also refuses a unit whose names no unit declares: an edit that turns Integer into
// Intger, an override whose name or parameters no ancestor has, a property published again that
// no ancestor has, "Double<T>". The rules read the text as Delphi's parser does and cannot know
// what a name stands for: an edit that makes a name no line and no inserted piece holds is not
// compiled (counted apart), and a unit whose first error is such a name is counted apart and
// printed, but fails nothing.
#include "PascalCompiler.h"

#include "EntryShortcuts.h"
#include "generator/UnitSource.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

using namespace Qt::StringLiterals;
using namespace test_entries;

namespace {

constexpr int kBatchSize = 50;

const QStringList kMethodLines = {
    u"procedure Run;"_s,
    u"procedure Run(A: Integer; B: Integer);"_s,
    u"function Scale(const A, B: Integer; Factor: Double = 1.5): Double;"_s,
    u"procedure Loaded; override;"_s,
    u"constructor Create(AOwner: TComponent); override;"_s,
    u"destructor Destroy; override;"_s,
    u"class function Make: TObject; static;"_s,
    u"procedure Paint; virtual; abstract;"_s,
    u"procedure Handle(var Msg); message 5;"_s,
    u"procedure Say(const S: string = 'a)b'; N: Integer = 0);"_s,
    u"function Pick<T: class>(const A: T): T;"_s,
    u"procedure Fill(var Buffer; Count: Integer);"_s,
    u"procedure Log(const Fmt: string; const Args: array of const);"_s,
    u"procedure Old; deprecated 'Bitte New verwenden';"_s,
    u"function Max(A, B: Integer): Integer; inline;"_s,
    u"procedure Draw; dynamic; // zeichnet"_s,
    u"function Count: Integer; overload; virtual;"_s,
    u"procedure Changed; reintroduce; virtual; final;"_s,
    u"procedure ReadInto(out Data; const Key: TGUID);"_s,
    u"[Test] procedure Check(const S: string);"_s,
};

const QStringList kPropertyLines = {
    u"Count: Integer"_s,
    u"Items[Index: Integer]: TObject"_s,
    u"Count: Integer read FCount"_s,
    u"Size: Int64 read GetSize write SetSize"_s,
    u"Name2: string read FName2 write SetName2;"_s,
    u"Values[const Key: string]: string"_s,
    u"&Type: Integer"_s,
};

// Pieces an edit inserts: punctuation, keywords and directives a hand slips into a line.
const QStringList kTokens = {
    u";"_s,        u","_s,       u":"_s,       u"("_s,        u")"_s,          u"["_s,
    u"]"_s,        u"="_s,       u"'"_s,       u"{"_s,        u"var"_s,        u"const"_s,
    u"out"_s,      u"class"_s,   u"virtual"_s, u"override"_s, u"abstract"_s,   u"static"_s,
    u"overload"_s, u"dynamic"_s, u"message"_s, u"5"_s,        u"inline"_s,     u"array"_s,
    u"of"_s,       u"Integer"_s, u"string"_s,  u"Result"_s,   u"A"_s,          u"<T>"_s,
    u"read"_s,     u"write"_s,   u"FCount"_s,  u"//"_s,       u"deprecated"_s, u"final"_s};
const QString kCharacters = u" ;,:()[]=<>'{}.&#$0aAFvT"_s;

QStringList Tokens(const QString& text) {
    static const QRegularExpression token(u"&?[A-Za-z_][A-Za-z0-9_]*|[0-9.]+|'[^']*'|\\s+|."_s);
    QStringList tokens;
    for (auto match = token.globalMatch(text); match.hasNext();)
        tokens.append(match.next().captured());
    return tokens;
}

QString Edited(const QString& line, QRandomGenerator& random) {
    QString text = line;
    const int edits = 1 + random.bounded(2);
    for (int e = 0; e < edits; ++e) {
        if (random.bounded(2) == 0) {
            const int at = random.bounded(qMax<qsizetype>(1, text.size()));
            switch (random.bounded(4)) {
            case 0:
                text.remove(at, 1);
                break;
            case 1:
                text.insert(at, kCharacters.at(random.bounded(kCharacters.size())));
                break;
            case 2:
                text.insert(at, text.mid(at, 1));
                break;
            default:
                if (at + 1 < text.size())
                    std::swap(text[at], text[at + 1]);
            }
            continue;
        }
        QStringList tokens = Tokens(text);
        const int at = random.bounded(qMax<qsizetype>(1, tokens.size()));
        switch (random.bounded(4)) {
        case 0:
            tokens.removeAt(at);
            break;
        case 1:
            tokens.insert(at, u' ' + kTokens.at(random.bounded(kTokens.size())) + u' ');
            break;
        case 2:
            tokens.insert(at, tokens.value(at));
            break;
        default:
            if (at + 1 < tokens.size())
                tokens.swapItemsAt(at, at + 1);
        }
        text = tokens.join(QString());
    }
    return text.trimmed();
}

// Whether every identifier of the text is one that the lines or the inserted pieces hold.
bool NamesOnlyKnownWords(const QString& text) {
    static const QSet<QString> known = [] {
        QSet<QString> words;
        for (const QStringList* list : {&kMethodLines, &kPropertyLines, &kTokens}) {
            for (const QString& line : *list) {
                for (const QString& token : Tokens(line))
                    words.insert(token.toLower());
            }
        }
        return words;
    }();
    static const QRegularExpression identifier(u"^&?[A-Za-z_][A-Za-z0-9_]*$"_s);
    for (const QString& token : Tokens(text)) {
        if (identifier.match(token).hasMatch() && !known.contains(token.toLower()))
            return false;
    }
    return true;
}

// Whether fpc's first error is a name that nothing declares: what follows it is its echo.
bool FirstErrorIsAnUnknownName(const QString& errors) {
    static const QRegularExpression error(u"(Error|Fatal): (.*)"_s);
    const auto match = error.match(errors);
    if (!match.hasMatch())
        return false;
    const QString message = match.captured(2);
    return message.startsWith(u"Identifier not found"_s) ||
           message.startsWith(u"There is no method in an ancestor class to be overridden"_s) ||
           // "property Values;" publishes an ancestor's property: the ancestor may have none.
           message.startsWith(u"No property found to override"_s) ||
           message.startsWith(u"function header doesn't match the previous declaration"_s);
}

int EnvironmentNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

struct TEditedUnit {
    QString text;
    bool isMethod = false;
    QString path;
};

} // namespace

TEST(RandomEdits, everyTakenTextGivesAUnitThatCompiles) {
    const int wanted = EnvironmentNumber("QUORBEL_RANDOM_EDITS", 300);
    const auto seed = static_cast<quint32>(EnvironmentNumber("QUORBEL_RANDOM_SEED", 2026));
    QRandomGenerator random(seed);
    int tried = 0;
    int taken = 0;
    int compiled = 0;
    int unknownWords = 0;
    QStringList unknownNames;
    while (taken < wanted) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QList<TEditedUnit> units;
        QStringList paths;
        while (units.size() < kBatchSize && taken < wanted) {
            ++tried;
            TEditedUnit unit;
            unit.isMethod = random.bounded(4) != 0;
            const QStringList& lines = unit.isMethod ? kMethodLines : kPropertyLines;
            unit.text = Edited(lines.at(random.bounded(lines.size())), random);
            if (!NamesOnlyKnownWords(unit.text)) {
                ++unknownWords;
                continue;
            }
            const auto visibility = static_cast<TVisibility>(random.bounded(4));
            TPropertyList properties;
            TMethodList methods;
            if (unit.isMethod) {
                if (unit.text.isEmpty() || !IsMethodDeclaration(unit.text))
                    continue;
                methods.append(MakeMethodEntry(unit.text, visibility));
            } else {
                const auto entry = ParsePropertyEntry(unit.text, visibility);
                if (unit.text.isEmpty() || !entry)
                    continue;
                properties.append(*entry);
            }
            // Add refuses a member that cannot stand in the class.
            if (!MemberConflicts(properties, methods).isEmpty())
                continue;
            ++taken;
            const QString name = u"Edited%1"_s.arg(units.size());
            unit.path = dir.filePath(name + u".pas"_s);
            WriteUnitFile(unit.path, {u"TEdited"_s, u"TComponent"_s}, name, {}, properties,
                          methods);
            paths.append(unit.path);
            units.append(unit);
        }
        if (!PascalCompilerAvailable())
            continue;
        const QMap<qsizetype, QString> failures = PascalUnitErrors(paths, dir.path());
        compiled += static_cast<int>(units.size());
        for (auto failure = failures.cbegin(); failure != failures.cend(); ++failure) {
            if (failure.key() < 0) {
                ADD_FAILURE() << failure.value().toStdString();
                continue;
            }
            --compiled;
            const TEditedUnit& unit = units.at(failure.key());
            if (FirstErrorIsAnUnknownName(failure.value())) {
                unknownNames.append(unit.text);
                continue;
            }
            ADD_FAILURE() << (unit.isMethod ? "method " : "property ") << unit.text.toStdString()
                          << "\n--- fpc:\n"
                          << failure.value().toStdString();
        }
    }
    std::cout << "seed " << seed << ": " << tried << " edited texts, " << unknownWords
              << " with a name no line holds, not compiled; " << taken << " taken, " << compiled
              << " compiled, " << unknownNames.size()
              << " refused by fpc for a name that nothing declares (a type, an ancestor's method):"
              << std::endl;
    for (const QString& text : unknownNames)
        std::cout << "  " << text.toStdString() << std::endl;
}
