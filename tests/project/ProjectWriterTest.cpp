// The exact bytes of project files, the path checks, and reading back what was written.
#include "entries/EntryRules.h"
#include "errors/QuorbelError.h"
#include "project/ProjectFile.h"

#include "QtPrinting.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the writer against a buffer in memory and returns all it wrote, so a test can compare byte
// for byte, including the three-byte UTF-8 mark at the start. The class heading is not passed, so
// every result from here is a file without one.
QByteArray Bytes(const QString& description, const TPropertyList& properties = {},
                 const TMethodList& methods = {}) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteProjectContent(buffer, description, properties, methods);
    return buffer.data();
}

// Turns a thrown TQuorbelError into its text. When nothing is thrown it returns a marker text, so
// a missing error shows up as a plain mismatch. Exceptions of other types are not caught here and
// fail the test through GoogleTest.
QString Message(const std::function<void()>& action) {
    try {
        action();
    } catch (const TQuorbelError& error) {
        return error.Message();
    }
    return u"(kein Fehler)"_s;
}

} // namespace

TEST(WriteProjectContent, emptyModel) {
    // An empty model still writes all three members: a default QString comes out as "" and empty
    // lists as [], with no member left out.
    EXPECT_EQ(Bytes({}),
              QByteArray("\xEF\xBB\xBF{\"Description\":\"\",\"Properties\":[],\"Methods\":[]}"));
}

TEST(WriteProjectContent, fullModelInMemberOrder) {
    // Visibility is written as a plain number, so 255, which is none of the four class sections,
    // must come through unchanged. The parser's result is dereferenced unchecked, which holds
    // because the literal is a valid entry.
    TPropertyInfo inherited = *ParsePropertyEntry(u"B: string"_s, static_cast<TVisibility>(255));
    inherited.IsInherited = true;
    const QByteArray bytes =
        Bytes(u"Zwei\r\nZeilen"_s,
              {*ParsePropertyEntry(u"A: Integer"_s, TVisibility::vPublic), inherited},
              {MakeMethodEntry(u"function F: Integer;"_s, TVisibility::vPrivate)});
    // The FA, SetA, FB and SetB expected here were filled in by ParsePropertyEntry from the names;
    // the writer only copies the identifiers it is given.
    EXPECT_EQ(bytes,
              QByteArray("\xEF\xBB\xBF{\"Description\":\"Zwei\\r\\nZeilen\",\"Properties\":["
                         "{\"Name\":\"A\",\"DataType\":\"Integer\",\"ReadIdentifier\":\"FA\","
                         "\"WriteIdentifier\":\"SetA\",\"Visibility\":2,\"IsInherited\":false},"
                         "{\"Name\":\"B\",\"DataType\":\"string\",\"ReadIdentifier\":\"FB\","
                         "\"WriteIdentifier\":\"SetB\",\"Visibility\":255,\"IsInherited\":true}],"
                         "\"Methods\":[{\"FullDeclaration\":\"function F: Integer;\","
                         "\"MethodType\":\"function\",\"Visibility\":0,\"IsInherited\":false}]}"));
}

TEST(WriteProjectContent, escapesEveryCodeUnitByTheTable) {
    const QString text =
        u"ü\r\n/\\\"\t\b\f"_s + QChar(1) + QChar(31) + QChar(127) + QChar(128) + u"😀 ~"_s;
    // mid(3) drops the byte order mark, so the comparison begins at the opening brace.
    EXPECT_EQ(Bytes(text).mid(3),
              QByteArray("{\"Description\":\"\\u00FC\\r\\n\\/\\\\\\\"\\t\\b\\f\\u0001\\u001F\x7F"
                         "\\u0080\\uD83D\\uDE00 ~\",\"Properties\":[],\"Methods\":[]}"));
}

// Plain text is copied several code units at a time; one unit of every kind at every place of
// a run must come out as the table says.
TEST(WriteProjectContent, escapesAUnitAnywhereInALongPlainRun) {
    // States the escape table a second time, independently of the writer, but only for the units
    // in the loop below. Tab, backspace and form feed have short forms that are not listed here,
    // so adding one of them to the loop needs its own case.
    const auto expected = [](char16_t unit) -> QByteArray {
        switch (unit) {
        case u'"':
            return "\\\"";
        case u'\\':
            return "\\\\";
        case u'/':
            return "\\/";
        case u'\r':
            return "\\r";
        default:
            break;
        }
        if (unit < 32 || unit > 127)
            return "\\u" + QByteArray::number(unit, 16).toUpper().rightJustified(4, '0');
        return QByteArray(1, static_cast<char>(unit));
    };
    // The units are the characters with short escapes, the neighbours on both sides of the limits
    // 32 and 127, and the values around the sign bit of a 16-bit number.
    for (const char16_t unit :
         {u'"', u'\\', u'/', u'\r', char16_t(0x1F), u' ', u'~', char16_t(0x7F), char16_t(0x80),
          char16_t(0x7FFF), char16_t(0x8000), char16_t(0xFFFF)}) {
        // Every place in every length from 1 to 20 makes 210 texts for each unit, so the unit
        // falls at the start, in the middle, at the end and alone. Length 5 with place 2 gives
        // "xx", the unit, then "xx".
        for (int length = 1; length <= 20; ++length) {
            for (int place = 0; place < length; ++place) {
                QString text(length, u'x');
                text[place] = QChar(unit);
                const QByteArray plain(length - 1 - place, 'x');
                EXPECT_EQ(Bytes(text).mid(3), "{\"Description\":\"" + QByteArray(place, 'x') +
                                                  expected(unit) + plain +
                                                  "\",\"Properties\":[],\"Methods\":[]}")
                    << int(unit) << " " << length << " " << place;
            }
        }
    }
}

TEST(WriteProjectFile, pathChecksComeFirstWithTheirMessages) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    // The folder exists in each of the first three groups, so the error can only come from the
    // file name. Here the name alone has 260 characters.
    EXPECT_EQ(Message([&] { WriteProjectFile(folder + u'/' + QString(260, u'a'), {}, {}, {}); }),
              u"Der angegebene Pfad ist zu lang"_s);
    // A colon inside the name has its own message, different from the one for the other forbidden
    // characters below.
    EXPECT_EQ(Message([&] { WriteProjectFile(folder + u"/a:b.qbp"_s, {}, {}, {}); }),
              u"Das Pfadformat wird nicht unterstützt"_s);
    for (const QString& bad : {u"/a|b.qbp"_s, u"/a<b.qbp"_s, u"/a\"b.qbp"_s, u"/a\tb.qbp"_s})
        EXPECT_EQ(Message([&] { WriteProjectFile(folder + bad, {}, {}, {}); }),
                  u"Ungültige Zeichen im Pfad"_s);
    // The missing folder must be reported and not created; the last line of the test checks that
    // it still does not exist.
    EXPECT_EQ(Message([&] { WriteProjectFile(folder + u"/fehlt/a.qbp"_s, {}, {}, {}); }),
              u"Der angegebene Pfad wurde nicht gefunden"_s);
    // The target is the folder itself, which passes the path checks and fails only when the file
    // is to be created. Only the beginning of the message is compared, since the rest is not fixed
    // by this test.
    const QString message = Message([&] { WriteProjectFile(folder, {}, {}, {}); });
    EXPECT_TRUE(message.startsWith(u"Datei \""_s + folder + u"\" kann nicht erstellt werden. "_s))
        << message.toStdString();
    EXPECT_FALSE(QFile::exists(folder + u"/fehlt"_s));
}

TEST(ProjectPathFor, replacesOrAddsTheExtension) {
    // Only what follows the last dot of the file name is replaced: "a.b.pas" keeps "a.b", and the
    // dot in the folder "x.d" does not count as an extension.
    EXPECT_EQ(ProjectPathFor(u"/x/MyClassUnit.pas"_s), u"/x/MyClassUnit.qbp"_s);
    EXPECT_EQ(ProjectPathFor(u"/x/Foo.txt"_s), u"/x/Foo.qbp"_s);
    EXPECT_EQ(ProjectPathFor(u"/x/Foo"_s), u"/x/Foo.qbp"_s);
    EXPECT_EQ(ProjectPathFor(u"/x.d/Foo"_s), u"/x.d/Foo.qbp"_s);
    EXPECT_EQ(ProjectPathFor(u"/x/a.b.pas"_s), u"/x/a.b.qbp"_s);
}

namespace {

// The text may be empty and may contain the NUL character. Units stop at 0xD7FF, so those from
// 0xE000 up do not occur either.
QString RandomText(QRandomGenerator& random, int maxLength) {
    QString text;
    // bounded() excludes its limit, so the + 1 makes maxLength itself a possible length.
    const int length = random.bounded(maxLength + 1);
    for (int i = 0; i < length; ++i) {
        // Any UTF-16 code unit except lone surrogates, with ASCII and controls favoured.
        char16_t unit =
            random.bounded(2) ? char16_t(random.bounded(128)) : char16_t(random.bounded(0xD800));
        text.append(QChar(unit));
    }
    return text;
}

} // namespace

// The clauses beside read and write follow the six members a property always has, each only
// where the entry has it: a reader that knows the six alone still takes the property.
TEST(WriteProjectContent, clausesBesideReadAndWriteOnlyWhereTheEntryHasThem) {
    TPropertyInfo indexed{
        u"Left"_s, u"Integer"_s, u"GetCoord"_s, u"SetCoord"_s, TVisibility::vPublished, false};
    indexed.Index = u"0"_s;
    indexed.Specifiers = u"stored False default 0"_s;
    // The empty write identifier is still written as "", because it belongs to the six fixed
    // members. The optional clauses are left out instead when they are empty or false.
    TPropertyInfo items{u"Items[I: Integer]"_s, u"TObject"_s, u"GetItem"_s, {},
                        TVisibility::vPublic,   false};
    items.IsDefaultProperty = true;
    TPropertyInfo count{u"Count"_s,    u"Integer"_s,         u"FCount"_s,
                        u"SetCount"_s, TVisibility::vPublic, false};
    count.IsClassProperty = true;
    count.Attributes = u"[Weak]"_s;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteProjectContent(buffer, {}, {indexed, items, count}, {});
    // The order of the optional members is part of the expectation: Index stands before
    // Specifiers, and IsClassProperty before Attributes.
    EXPECT_EQ(buffer.data(),
              "\xEF\xBB\xBF{\"Description\":\"\",\"Properties\":[{\"Name\":\"Left\",\"DataType\":"
              "\"Integer\",\"ReadIdentifier\":\"GetCoord\",\"WriteIdentifier\":\"SetCoord\","
              "\"Visibility\":3,\"IsInherited\":false,\"Index\":\"0\",\"Specifiers\":"
              "\"stored False default 0\"},{\"Name\":\"Items[I: Integer]\",\"DataType\":"
              "\"TObject\",\"ReadIdentifier\":\"GetItem\",\"WriteIdentifier\":\"\","
              "\"Visibility\":2,\"IsInherited\":false,\"IsDefaultProperty\":true},{\"Name\":"
              "\"Count\",\"DataType\":\"Integer\",\"ReadIdentifier\":\"FCount\","
              "\"WriteIdentifier\":\"SetCount\",\"Visibility\":2,\"IsInherited\":false,"
              "\"IsClassProperty\":true,\"Attributes\":\"[Weak]\"}],\"Methods\":[]}");
}

TEST(ProjectRoundTrip, whatIsWrittenReadsBackAsTheSameModel) {
    QTemporaryDir dir;
    // The fixed seed gives the same models on every run, so a failing round can be repeated. One
    // more or one fewer draw changes every model after it.
    QRandomGenerator random(20261215);
    for (int round = 0; round < 40; ++round) {
        TProjectContent model;
        model.Description = RandomText(random, 40);
        // The bound is drawn once, giving 0 to 4 entries. The texts need not be valid Delphi, and
        // visibility covers the whole range 0 to 255, so reading must not correct or reject what
        // it finds.
        for (int i = random.bounded(5); i > 0; --i)
            model.Properties.append(
                {RandomText(random, 10), RandomText(random, 10), RandomText(random, 10),
                 RandomText(random, 10), static_cast<TVisibility>(random.bounded(256)),
                 random.bounded(2) == 1, random.bounded(3) == 0 ? RandomText(random, 5) : QString(),
                 random.bounded(3) == 0 ? RandomText(random, 20) : QString(),
                 random.bounded(4) == 0, random.bounded(4) == 0,
                 random.bounded(3) == 0 ? RandomText(random, 15) : QString()});
        for (int i = random.bounded(5); i > 0; --i)
            model.Methods.append({RandomText(random, 30), RandomText(random, 10),
                                  static_cast<TVisibility>(random.bounded(256)),
                                  random.bounded(2) == 1});
        // The leading T keeps a heading from ever being empty. An empty heading passed to the
        // writer means none, so it could not read back as a present but empty one.
        if (random.bounded(2) == 0)
            model.ClassHeading = u"T"_s + RandomText(random, 20);
        const QString path = dir.filePath(u"p%1.qbp"_s.arg(round));
        // Description is set in every round, which is what allows the dereference here.
        WriteProjectFile(path, *model.Description, model.Properties, model.Methods,
                         model.ClassHeading.value_or(QString()));
        const auto read = ReadProjectFile(path);
        // ASSERT ends the test at once, so the result is not dereferenced below when reading
        // failed.
        ASSERT_TRUE(read.has_value()) << round;
        EXPECT_EQ(*read, model) << round;
    }
}

// The class heading stands after the members every reader knows, only where there is one: a
// file without it is written as before.
TEST(WriteProjectContent, theClassHeadingOnlyWhereThereIsOne) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteProjectContent(buffer, {}, {}, {}, u"TCache<TKey; TValue: class>(TObject)"_s);
    EXPECT_EQ(buffer.data(), QByteArray("\xEF\xBB\xBF{\"Description\":\"\",\"Properties\":[],"
                                        "\"Methods\":[],\"ClassHeading\":"
                                        "\"TCache<TKey; TValue: class>(TObject)\"}"));
    // Without a heading the member is missing altogether; it is not written as an empty string.
    EXPECT_EQ(Bytes({}),
              QByteArray("\xEF\xBB\xBF{\"Description\":\"\",\"Properties\":[],\"Methods\":[]}"));
}
