// The text of a Delphi unit file, decoded as Delphi decodes it, and the way back from a place in
// the text to the byte of the file it came from.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

enum class TUnitEncoding : std::uint8_t {
    Utf8,        // no byte order mark, valid UTF-8 beyond ASCII
    Utf8WithBom, // EF BB BF
    Utf16LE,     // FF FE
    Utf16BE,     // FE FF
    Windows1252, // no byte order mark, and ASCII alone or not valid UTF-8: as Delphi reads it
};

class TUnitText {
public:
    // Decodes the bytes of a unit file. std::nullopt for UTF-16 of an odd number of bytes and
    // for bytes after a UTF-8 byte order mark that are not UTF-8.
    static std::optional<TUnitText> Decode(QByteArrayView bytes);

    // Text in the file's own encoding, without byte order mark. std::nullopt when a character
    // of it has no place in that encoding (Windows-1252); 'unencodable' then gets the first.
    std::optional<QByteArray> Encode(QStringView text, QChar* unencodable = nullptr) const;

    const QString& Text() const { return FText; }
    TUnitEncoding Encoding() const { return FEncoding; }

    // The file's byte at which the code unit at 'position' begins; Text().size() gives the size
    // of the file. Fastest when asked in ascending order.
    qsizetype ByteOffset(qsizetype position) const;

private:
    QString FText;
    TUnitEncoding FEncoding = TUnitEncoding::Utf8;
    qsizetype FPrefixBytes = 0; // the byte order mark
    bool FOneBytePerUnit = false;
    // The last place asked for in UTF-8 text, from which the next one is counted on.
    mutable qsizetype FLastPosition = 0;
    mutable qsizetype FLastByte = 0;
};
