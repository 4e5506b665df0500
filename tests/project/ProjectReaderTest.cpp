// What the reader makes of a file: the loaded model, "not a project", or which message.
#include "project/ProjectReader.h"
#include "ProjectBytes.h"
#include "errors/QuorbelError.h"
#include "project/ProjectFile.h"

#include "LocaleGuard.h"
#include "QtPrinting.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// PropertyWith edits this text by plain search, so it has to stay compact: no blank between a name
// and its colon, and no comma inside a value.
const QByteArray kProperty =
    R"({"Name":"A","DataType":"Integer","ReadIdentifier":"FA","WriteIdentifier":"SetA","Visibility":2,"IsInherited":false})";
// A method that loads. Put in front of a faulty one, it shows that the reader's message counts to
// the right entry.
const QByteArray kMethod =
    R"({"FullDeclaration":"procedure Run","MethodType":"procedure","Visibility":1,"IsInherited":true})";

// Both arguments go in as raw JSON, so a case can put null, a string or an object where a list
// belongs.
QByteArray Root(const QByteArray& properties, const QByteArray& methods = "[]") {
    return R"({"Description":"D","Properties":)" + properties + R"(,"Methods":)" + methods + "}";
}

// Swaps the value of one member of kProperty for other raw JSON; a string has to bring its own
// quotes. PropertyWith("Visibility", "1.5") turns "Visibility":2 into "Visibility":1.5 and leaves
// the rest alone. The member must be one that kProperty has, as the search is not checked.
QByteArray PropertyWith(const char* member, const QByteArray& value) {
    QByteArray object = kProperty;
    const QByteArray key = QByteArray("\"") + member + "\":";
    const qsizetype start = object.indexOf(key) + key.size();
    // The value ends at the next comma. IsInherited is the last member and has none after it, so
    // its value ends before the closing brace, at size() - 1.
    const qsizetype end =
        object.indexOf(',', start) < 0 ? object.size() - 1 : object.indexOf(',', start);
    return object.replace(start, end - start, value);
}

// "loaded", "not a project", or the error message.
QString Outcome(const QByteArray& bytes, TProjectContent* loaded = nullptr) {
    // The reader has two ways to refuse: an empty result for bytes that are no project, and a
    // TQuorbelError with a message. Both become a string here, so one comparison covers them. Any
    // other kind of exception passes through and fails the test.
    try {
        const auto content = ParseProjectBytes(bytes);
        if (!content)
            return u"not a project"_s;
        // Written only after a successful load; callers therefore assert "loaded" before they look
        // at the content.
        if (loaded)
            *loaded = *content;
        return u"loaded"_s;
    } catch (const TQuorbelError& error) {
        return error.Message();
    }
}

// One row of the table below: a label for failure output, the file's bytes, and the string Outcome
// must return for them.
struct ReaderCase {
    const char* what;
    QByteArray bytes;
    QString outcome;
};

class ProjectReaderTest : public testing::TestWithParam<ReaderCase> {
protected:
    // The reader's messages show numbers as the user's locale writes them.
    const TLocaleGuard german{QLocale(QLocale::German, QLocale::Germany)};
};

const QString kLoaded = u"loaded"_s;
const QString kNotAProject = u"not a project"_s;
// The message for well-formed JSON with the wrong kind of value where an object or a list is
// needed. A member that is absent from an entry gives kNotAProject instead.
const QString kTypeCast = u"Ungültige Typumwandlung"_s;

} // namespace

// The label is printed on failure because the test's own name is just the index of the case.
TEST_P(ProjectReaderTest, outcome) {
    EXPECT_EQ(Outcome(GetParam().bytes), GetParam().outcome) << GetParam().what;
}

// Bytes with a NUL inside are given with their length, since a QByteArray made from a bare literal
// would stop at the NUL. In the depth cases the outer object counts as a level: 511 arrays inside
// it make 512 and load, 512 arrays make 513 and are refused. The truncated root array is "not a
// project" while the complete one is a type cast error, so well-formedness is judged first. Tests
// are named by index because GoogleTest allows no blanks or punctuation in names.
INSTANTIATE_TEST_SUITE_P(
    Files, ProjectReaderTest,
    testing::Values(
        ReaderCase{"empty file", "", kNotAProject},
        ReaderCase{"blanks only", " \r\n\t", kNotAProject},
        ReaderCase{"empty object", "{}", kLoaded},
        ReaderCase{"byte-order mark", "\xEF\xBB\xBF{}", kLoaded},
        ReaderCase{"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF{}", kNotAProject},
        ReaderCase{"blanks around", " \r\n\t{} \r\n\t", kLoaded},
        ReaderCase{"not JSON", "Hallo Welt", kNotAProject},
        ReaderCase{"single string", "\"text\"", kNotAProject},
        ReaderCase{"single number", "12", kNotAProject},
        ReaderCase{"single true", "true", kNotAProject},
        ReaderCase{"single null", "null", kNotAProject},
        ReaderCase{"text after the value", "{} x", kNotAProject},
        ReaderCase{"two values", "{}{}", kNotAProject},
        ReaderCase{"comment", "{} // x", kNotAProject},
        ReaderCase{"truncated", "{\"Properties\":[", kNotAProject},
        ReaderCase{"NUL ends the text", QByteArray("{}\0garbage", 10), kLoaded},
        ReaderCase{"NUL inside the value", QByteArray("{\0}", 3), kNotAProject},
        ReaderCase{
            "Latin-1 umlaut", "{\"Description\":\"\xFC\"}",
            u"Keine Zuordnung für Unicode-Zeichen in der Multibyte-Zielcodeseite vorhanden"_s},
        ReaderCase{
            "UTF-16 file", QByteArray("\xFF\xFE{\0}\0", 6),
            u"Keine Zuordnung für Unicode-Zeichen in der Multibyte-Zielcodeseite vorhanden"_s},
        ReaderCase{
            "invalid UTF-8 after a NUL", QByteArray("{}\0\xC0\x80", 5),
            u"Keine Zuordnung für Unicode-Zeichen in der Multibyte-Zielcodeseite vorhanden"_s},
        ReaderCase{
            "encoded surrogate", "{\"Description\":\"\xED\xA0\x80\"}",
            u"Keine Zuordnung für Unicode-Zeichen in der Multibyte-Zielcodeseite vorhanden"_s},
        ReaderCase{"root array", "[1,2]", kTypeCast},
        ReaderCase{"root array, not well-formed", "[1,", kNotAProject},
        ReaderCase{"512 deep", "{\"x\":" + QByteArray(511, '[') + QByteArray(511, ']') + "}",
                   kLoaded},
        ReaderCase{"513 deep", "{\"x\":" + QByteArray(512, '[') + QByteArray(512, ']') + "}",
                   kNotAProject},
        ReaderCase{"Properties null", Root("null"), kTypeCast},
        ReaderCase{"Properties a string", Root("\"x\""), kTypeCast},
        ReaderCase{"Properties a number", Root("1"), kTypeCast},
        ReaderCase{"Properties an object", Root("{}"), kTypeCast},
        ReaderCase{"Methods an object", Root("[]", "{}"), kTypeCast},
        ReaderCase{"element not an object", Root("[" + kProperty + ",1]"), kTypeCast},
        ReaderCase{"method element an array", Root("[]", "[[]]"), kTypeCast},
        ReaderCase{"property lacks a member", Root(R"([{"Name":"A"}])"), kNotAProject},
        ReaderCase{
            "method lacks a member",
            Root("[]", R"([{"FullDeclaration":"x","MethodType":"procedure","Visibility":1}])"),
            kNotAProject},
        ReaderCase{"member name in lower case",
                   Root("[" + QByteArray(kProperty).replace("\"Name\"", "\"name\"") + "]"),
                   kNotAProject},
        ReaderCase{"Visibility not an integer",
                   Root("[" + PropertyWith("Visibility", "\"abc\"") + "]"),
                   u"'abc' ist kein gültiger Integerwert"_s},
        ReaderCase{"Visibility a fraction", Root("[" + PropertyWith("Visibility", "1.5") + "]"),
                   u"'1,5' ist kein gültiger Integerwert"_s},
        ReaderCase{"Visibility too large",
                   Root("[" + PropertyWith("Visibility", "4294967296") + "]"),
                   u"'4294967296' ist kein gültiger Integerwert"_s},
        ReaderCase{"Visibility an object", Root("[" + PropertyWith("Visibility", "{}") + "]"),
                   u"'' ist kein gültiger Integerwert"_s},
        ReaderCase{"IsInherited not a Boolean",
                   Root("[" + PropertyWith("IsInherited", "\"ja\"") + "]"),
                   u"'ja' ist kein gültiger boolescher Wert"_s},
        ReaderCase{"IsInherited null", Root("[" + PropertyWith("IsInherited", "null") + "]"),
                   u"'null' ist kein gültiger boolescher Wert"_s},
        ReaderCase{"the property list's fault counts before the method list's",
                   R"({"Methods":{},"Properties":[)" + PropertyWith("Visibility", "\"q\"") + "]}",
                   u"'q' ist kein gültiger Integerwert"_s},
        ReaderCase{"no Methods member", R"({"Properties":[]})", kLoaded},
        ReaderCase{"Visibility 7", Root("[" + PropertyWith("Visibility", "7") + "]"), kLoaded}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::to_string(info.index); });

// Description, the first entry's Name and Properties each occur twice in the file, and the first
// one has to win each time. The values are deliberately of other JSON types than the members they
// fill.
TEST(ProjectReader, readsValuesAsTheirTextAndTheFirstOfTwoMembers) {
    // The German locale makes the number 12.5 come out as "12,5" and lets "0,0" be read as a zero,
    // hence false.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TProjectContent content;
    const QByteArray file =
        R"({"Description":12.5,"Description":"zweite","Properties":[)"
        R"({"Name":"A\/B","Name":"x","DataType":7,"ReadIdentifier":null,"WriteIdentifier":[1],)"
        R"("Visibility":"  -1","IsInherited":"TRUE","Extra":1},)"
        R"({"Name":"C","DataType":"T","ReadIdentifier":"GetC","WriteIdentifier":"PutC",)"
        R"("Visibility":"$102","IsInherited":"0,0"}],)"
        R"("Methods":[{"IsInherited":2,"Visibility":1e2,"MethodType":"Zauber","FullDeclaration":""}],)"
        R"("Properties":"ignored"})";
    ASSERT_EQ(Outcome(file, &content), u"loaded"_s);
    EXPECT_EQ(content.Description, u"12,5"_s);
    ASSERT_EQ(content.Properties.size(), 2);
    // The escaped slash becomes a plain one, the number 7 and null become their text, and the
    // array becomes an empty string. The visibility "  -1" is read despite its blanks and kept as
    // its low byte, 255. The unknown member Extra does no harm.
    EXPECT_EQ(content.Properties.at(0),
              (TPropertyInfo{u"A/B"_s, u"7"_s, u"null"_s, QString(), TVisibility(255), true}));
    // "$102" is hexadecimal for 258, of which the low byte, 2, remains.
    EXPECT_EQ(content.Properties.at(1),
              (TPropertyInfo{u"C"_s, u"T"_s, u"GetC"_s, u"PutC"_s, TVisibility(2), false}));
    ASSERT_EQ(content.Methods.size(), 1);
    // 1e2 is accepted as the integer 100, and an IsInherited of 2 counts as true. The unknown
    // method type is kept as it stands, and the order of the members does not matter.
    EXPECT_EQ(content.Methods.at(0), (TMethodInfo{QString(), u"Zauber"_s, TVisibility(100), true}));
    QLocale::setDefault(QLocale::c());

    // An object as Description does not stop the load: the description is then present but empty.
    // The next file has no such member, and there the optional holds no value at all. Outcome
    // replaces the whole content, so nothing of the earlier file shows through.
    ASSERT_EQ(Outcome(R"({"Description":{"a":1}})", &content), u"loaded"_s);
    EXPECT_EQ(content.Description, QString());
    ASSERT_EQ(Outcome(R"({"Properties":[]})", &content), u"loaded"_s);
    EXPECT_FALSE(content.Description.has_value());
}

// An entry that nests deeper than any code is refused as the file is read, naming the entry.
TEST(ProjectReader, anEntryNestedDeeperThanAnyCodeIsRefused) {
    // These brackets stand inside a JSON string, so they don't count towards the 512 levels of the
    // JSON itself; the refusal comes from the limit of 64 on an entry's own text.
    const QByteArray deep = "procedure A(X: Integer = " + QByteArray(100'000, '(') + "1" +
                            QByteArray(100'000, ')') + ")";
    const QByteArray method = R"({"FullDeclaration":")" + deep +
                              R"(","MethodType":"procedure","Visibility":2,"IsInherited":false})";
    // The valid kMethod comes first, so the faulty entry is number 2, counted from one. The
    // message quotes only the start of the long declaration and ends it with an ellipsis.
    EXPECT_EQ(Outcome(Root("[]", "[" + kMethod + "," + method + "]")),
              u"Die Projektdatei wurde nicht geladen: Methode Nr. 2 enthält Klammern, die tiefer "
              u"verschachtelt sind, als Quorbel liest (mehr als 64 Ebenen): procedure A(X: "
              u"Integer = (((((((((((((((((((((((((((((((((((…"_s);
    // Brackets that are never closed count as well: 71 are open at the end of this data type. Only
    // the start of the message is compared.
    EXPECT_TRUE(
        Outcome(Root("[" + PropertyWith("DataType", "\"array[" + QByteArray(70, '[') + "\"") + "]"))
            .startsWith(u"Die Projektdatei wurde nicht geladen: Property Nr. 1"_s));
    // Brackets as deep as code has them load.
    const QByteArray real = "{\"FullDeclaration\":\"procedure A(X: Integer = ((1 + 2) * (3)))\","
                            "\"MethodType\":\"procedure\",\"Visibility\":2,\"IsInherited\":false}";
    // The parentheses here nest three deep, far below 64.
    EXPECT_EQ(Outcome(Root("[]", "[" + real + "]")), u"loaded"_s);
}

TEST(ReadProjectFile, aFileThatCannotBeOpenedNamesThePath) {
    // The directory is new and empty, so the file named in it cannot exist.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"fehlt.qbp"_s);
    try {
        ReadProjectFile(path);
        // Reached only if the reader returns without throwing, which would otherwise pass
        // unnoticed.
        FAIL() << "no exception";
    } catch (const TQuorbelError& error) {
        // The path must appear in full in the message; the text after the fixed sentence is left
        // open.
        EXPECT_TRUE(
            error.Message().startsWith(u"Datei "_s + path + u" kann nicht geöffnet werden. "_s))
            << error.Message().toStdString();
    }
}
