// A unit reads the same in every encoding Delphi reads and with every kind of line end, and
// the places it gives are the places of the file's bytes.
#include "UnitRendering.h"

#include "QtPrinting.h"

#include "pascal/UnitReader.h"
#include "pascal/UnitText.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Non-ASCII text in the description, a string, a name and a comment, with characters that
// Windows-1252 holds (ä, €, „) and that UTF-8 writes in two and three bytes.
const QString kUnit = u"unit Zähler;\n"
                      "interface\n"
                      "type\n"
                      "  { Zählt Dinge für 5 €. }\n"
                      "  TZähler = class(TObject)\n"
                      "  private\n"
                      "    FÄnderung: Integer; // „geändert“\n"
                      "  public\n"
                      "    procedure Grüße(const S: string = 'Grüße');\n"
                      "    property Änderung: Integer read FÄnderung;\n"
                      "  end;\n"
                      "implementation\n"
                      "end.\n"_s;

const QString kClasses = u"class TZähler = class(TObject)\n"
                         "  description: Zählt Dinge für 5 €.\n"
                         "  public property Änderung: Integer read FÄnderung\n"
                         "  public procedure Grüße(const S: string = 'Grüße')\n"_s;

QByteArray Encoded(const QString& text, TUnitEncoding encoding) {
    switch (encoding) {
    case TUnitEncoding::Utf8:
        return text.toUtf8();
    case TUnitEncoding::Utf8WithBom:
        return "\xEF\xBB\xBF" + text.toUtf8();
    case TUnitEncoding::Utf16LE: {
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        return encoder(text);
    }
    case TUnitEncoding::Utf16BE: {
        QStringEncoder encoder(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
        return encoder(text);
    }
    case TUnitEncoding::Windows1252: {
        QByteArray bytes;
        for (QChar c : text) {
            if (c == QChar(0x20AC))
                bytes.append('\x80');
            else if (c == QChar(0x201E))
                bytes.append('\x84');
            else if (c == QChar(0x201C))
                bytes.append('\x93');
            else
                bytes.append(char(c.unicode()));
        }
        return bytes;
    }
    }
    return {};
}

QByteArray WithoutBom(QByteArray bytes) {
    for (const QByteArray& bom : {"\xEF\xBB\xBF"_ba, "\xFF\xFE"_ba, "\xFE\xFF"_ba}) {
        if (bytes.startsWith(bom))
            return bytes.sliced(bom.size());
    }
    return bytes;
}

} // namespace

TEST(UnitText, everyEncodingAndLineEndReadsTheSame) {
    const QList<TUnitEncoding> encodings = {TUnitEncoding::Utf8, TUnitEncoding::Utf8WithBom,
                                            TUnitEncoding::Utf16LE, TUnitEncoding::Utf16BE,
                                            TUnitEncoding::Windows1252};
    for (const QString& lineEnd : {u"\r\n"_s, u"\n"_s, u"\r"_s}) {
        const QString text = QString(kUnit).replace(u'\n', lineEnd);
        for (TUnitEncoding encoding : encodings) {
            const QByteArray bytes = Encoded(text, encoding);
            SCOPED_TRACE(testing::Message() << "encoding " << int(encoding) << ", line end "
                                            << lineEnd.toUtf8().toHex().toStdString());
            const std::optional<TUnitSource> unit = ReadUnitSource(bytes);
            ASSERT_TRUE(unit.has_value());
            EXPECT_EQ(unit->Content.Encoding(), encoding);
            EXPECT_EQ(unit->Name, u"Zähler"_s);
            EXPECT_EQ(RenderClasses(*unit), kClasses);

            // The bytes between the first and the last byte of each member and class are the
            // member's text in the file's encoding.
            const TUnitClass& c = unit->Classes.constFirst();
            EXPECT_EQ(bytes.sliced(c.FirstByte, c.LastByte - c.FirstByte + 1),
                      WithoutBom(Encoded(unit->Text(c.Begin, c.End).toString(), encoding)));
            EXPECT_TRUE(unit->Text(c.Begin, c.End).startsWith(u"TZähler"));
            EXPECT_TRUE(unit->Text(c.Begin, c.End).endsWith(u"end;"));
            ASSERT_EQ(c.Members.size(), 3);
            for (const TUnitMember& m : c.Members) {
                const QString member = unit->Text(m.Begin, m.End).toString();
                EXPECT_EQ(bytes.sliced(m.FirstByte, m.LastByte - m.FirstByte + 1),
                          WithoutBom(Encoded(member, encoding)))
                    << member.toStdString();
            }
            EXPECT_EQ(unit->Text(c.Members.at(0).Begin, c.Members.at(0).End),
                      u"FÄnderung: Integer;");
        }
    }
}

TEST(UnitText, bytesThatAreNoTextAreRefused) {
    // UTF-16 of an odd length, and a UTF-8 byte order mark before bytes that are not UTF-8.
    EXPECT_FALSE(TUnitText::Decode("\xFF\xFEu\0n\0i"));
    EXPECT_FALSE(TUnitText::Decode("\xEF\xBB\xBFunit \xE4;"));
    // Without a byte order mark such bytes are Windows-1252, the five unassigned ones kept as
    // control characters.
    const std::optional<TUnitText> text = TUnitText::Decode("\x80\x81\x9F\xE4");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->Text(), u"\u20AC\u0081\u0178\u00E4"_s);
    EXPECT_EQ(text->Encoding(), TUnitEncoding::Windows1252);
}

// Any byte that is not UTF-8, anywhere in a file larger than any unit Quorbel treats
// differently, makes the whole file Windows-1252, as Delphi reads it; a file that is UTF-8
// reads as Qt decodes it. Every kind of fault is tried at the beginning, at the end, where 64 KB
// and 128 KB meet and at random places.
TEST(UnitText, aByteThatIsNotUtf8AnywhereMakesTheFileWindows1252) {
    const QList<QByteArray> faults = {
        "\x80",
        "\xBF",
        "\x84\x93\x96", // stray continuation bytes: Windows-1252's „ “ –
        "\xC3"
        "a",
        "\xE2\x82"
        "a",
        "\xF0\x9F\x98"
        "a", // a lead byte without its continuation
        "\xC0\xAF",
        "\xE0\x80\xAF",
        "\xF0\x80\x80\xAF", // overlong forms
        "\xED\xA0\x80",
        "\xED\xBF\xBF",     // encoded surrogates
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        "\xFE",
        "\xFF",
        "\xE2", // never in UTF-8; half a character
    };
    // Characters of one to four bytes, U+FEFF among them, and line ends.
    const QList<char32_t> characters = {u'a', u' ', u'\n', 0xE4, 0x20AC, 0xFEFF, 0x1F600};
    QRandomGenerator random(47);
    QString text;
    QByteArray valid;
    while (valid.size() < 140'000) {
        const char32_t c = characters.at(random.bounded(int(characters.size())));
        const QString character = QString::fromUcs4(&c, 1);
        text += character;
        valid += character.toUtf8();
    }
    QList<qsizetype> places;
    for (qsizetype i = 0; i < 12; ++i)
        places << i << valid.size() - i;
    for (const qsizetype meet : {64 * 1024, 128 * 1024})
        for (qsizetype i = -4; i <= 4; ++i)
            places << meet + i;
    for (int i = 0; i < 12; ++i)
        places << random.bounded(int(valid.size()));

    const auto qtDecoding = [](const QByteArray& bytes) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString decoded = decoder(bytes);
        return decoder.hasError() ? QString() : decoded;
    };
    for (const QByteArray& fault : faults) {
        for (const qsizetype place : places) {
            QByteArray bytes = valid;
            bytes.insert(place, fault);
            SCOPED_TRACE(testing::Message()
                         << "fault " << fault.toHex().constData() << " at " << place);
            const std::optional<TUnitText> decoded = TUnitText::Decode(bytes);
            ASSERT_TRUE(decoded.has_value());
            const QString expected = qtDecoding(bytes);
            if (expected.isNull()) {
                ASSERT_EQ(decoded->Encoding(), TUnitEncoding::Windows1252);
                ASSERT_EQ(decoded->Text().size(), bytes.size());
                ASSERT_EQ(decoded->Encode(decoded->Text()), bytes);
            } else {
                // Bytes that only seemed to break a character, such as a lead byte before two
                // continuation bytes that the text had anyway.
                ASSERT_EQ(decoded->Encoding(), TUnitEncoding::Utf8);
                ASSERT_TRUE(decoded->Text() == expected);
                ASSERT_EQ(decoded->ByteOffset(decoded->Text().size()), bytes.size());
            }
        }
    }
    const std::optional<TUnitText> decoded = TUnitText::Decode(valid);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->Encoding(), TUnitEncoding::Utf8);
    EXPECT_TRUE(decoded->Text() == text);
}

// The byte where a code unit of a UTF-8 unit begins, asked in any order (the reader asks forward,
// the edits again from wherever they begin), with and without a byte order mark.
TEST(UnitText, aPlaceIsTheSameByteAskedInAnyOrder) {
    const QStringList pieces = {u"begin "_s, u"ä"_s, u"€"_s, u"\U0001F600"_s, u"\r\n"_s, u"x"_s};
    QRandomGenerator random(2027);
    QString text;
    while (text.size() < 5000)
        text += pieces.at(random.bounded(pieces.size()));
    for (const QByteArray& mark : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        const std::optional<TUnitText> decoded = TUnitText::Decode(mark + text.toUtf8());
        ASSERT_TRUE(decoded.has_value());
        for (int i = 0; i < 2000; ++i) {
            // Places between tokens, never inside a surrogate pair.
            const qsizetype place = random.bounded(int(text.size()) + 1);
            if (place < text.size() && text.at(place).isLowSurrogate())
                continue;
            ASSERT_EQ(decoded->ByteOffset(place), mark.size() + text.first(place).toUtf8().size())
                << place;
        }
    }
}

// Delphi reads a file without a byte order mark in the ANSI code page: one of ASCII alone takes
// what is written into it as Windows-1252; one whose bytes are UTF-8 beyond ASCII stays UTF-8,
// and one with a mark keeps it.
TEST(UnitText, whatGoesIntoAnAsciiUnitIsWindows1252) {
    const struct {
        QByteArray bytes;
        TUnitEncoding encoding;
        QByteArray umlaut;
    } cases[] = {
        {"unit A; // plain"_ba, TUnitEncoding::Windows1252, "\xFC"_ba},
        {""_ba, TUnitEncoding::Windows1252, "\xFC"_ba},
        {"unit A; // f\xC3\xBCr"_ba, TUnitEncoding::Utf8, "\xC3\xBC"_ba},
        {"\xEF\xBB\xBFunit A;"_ba, TUnitEncoding::Utf8WithBom, "\xC3\xBC"_ba},
        {"unit A; // f\xFCr"_ba, TUnitEncoding::Windows1252, "\xFC"_ba},
    };
    for (const auto& c : cases) {
        const std::optional<TUnitText> text = TUnitText::Decode(c.bytes);
        ASSERT_TRUE(text.has_value()) << c.bytes.toStdString();
        EXPECT_EQ(text->Encoding(), c.encoding) << c.bytes.toStdString();
        EXPECT_EQ(text->Encode(u"ü"), std::optional<QByteArray>(c.umlaut)) << c.bytes.toStdString();
    }
}
