#include "pascal/UnitText.h"

#include "pascal/AsciiWordRun.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstdint>

namespace {

// Windows-1252 differs from Latin-1 in 0x80..0x9F only. The five bytes it leaves unassigned
// become the C1 control characters of their code, as Windows converts them.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *out++ = b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char16_t(b);
    }
    return text;
}

// Code units are taken as they stand, a lone surrogate too, so that each one is two bytes of
// the file.
QString FromUtf16(QByteArrayView bytes, bool bigEndian) {
    QString text(bytes.size() / 2, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        *out++ = bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    }
    return text;
}

bool StartsWith(QByteArrayView bytes, QByteArrayView prefix) {
    return bytes.size() >= prefix.size() && bytes.first(prefix.size()) == prefix;
}

// The UTF-8 length of one code unit of valid text: a surrogate is half of a four-byte
// sequence.
inline qsizetype Utf8Length(char16_t unit) {
    const bool surrogate = unit >= 0xD800 && unit < 0xE000;
    return 1 + (unit >= 0x80) + (unit >= 0x800 && !surrogate);
}

qsizetype Utf8Length(const char16_t* units, qsizetype count) {
    qsizetype bytes = 0;
    qsizetype i = 0;
    // Four ASCII code units, as most of a unit is, are four bytes.
    for (; i + 4 <= count; i += 4) {
        if (AllAscii(FourUnits(units + i))) {
            bytes += 4;
        } else {
            for (qsizetype k = i; k < i + 4; ++k)
                bytes += Utf8Length(units[k]);
        }
    }
    for (; i < count; ++i)
        bytes += Utf8Length(units[i]);
    return bytes;
}

} // namespace

std::optional<TUnitText> TUnitText::Decode(QByteArrayView bytes) {
    TUnitText unit;
    if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) {
        if (bytes.size() % 2 != 0)
            return std::nullopt;
        const bool bigEndian = bytes[0] == '\xFE';
        unit.FEncoding = bigEndian ? TUnitEncoding::Utf16BE : TUnitEncoding::Utf16LE;
        unit.FText = FromUtf16(bytes.sliced(2), bigEndian);
        unit.FPrefixBytes = 2;
        return unit;
    }
    const bool hasBom = StartsWith(bytes, "\xEF\xBB\xBF");
    const QByteArrayView body = hasBom ? bytes.sliced(3) : bytes;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    unit.FText = decoder(body);
    if (decoder.hasError()) {
        // A byte order mark promises UTF-8, which the file then breaks; without one Delphi
        // reads the file as Windows-1252, and so does this.
        if (hasBom)
            return std::nullopt;
        unit.FEncoding = TUnitEncoding::Windows1252;
        unit.FText = FromWindows1252(bytes);
        unit.FOneBytePerUnit = true;
        return unit;
    }
    unit.FEncoding = hasBom ? TUnitEncoding::Utf8WithBom : TUnitEncoding::Utf8;
    unit.FPrefixBytes = hasBom ? 3 : 0;
    unit.FOneBytePerUnit = unit.FText.size() == body.size();
    // Delphi reads a file without a byte order mark in the system's ANSI code page: what is
    // written into one of ASCII alone goes in as Windows-1252, as Delphi then reads it.
    if (!hasBom && unit.FOneBytePerUnit)
        unit.FEncoding = TUnitEncoding::Windows1252;
    return unit;
}

std::optional<QByteArray> TUnitText::Encode(QStringView text, QChar* unencodable) const {
    switch (FEncoding) {
    case TUnitEncoding::Utf8:
    case TUnitEncoding::Utf8WithBom: {
        // A lone surrogate becomes U+FFFD, as the generator writes it.
        QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        return QByteArray(encoder(text));
    }
    case TUnitEncoding::Utf16LE:
    case TUnitEncoding::Utf16BE: {
        QByteArray bytes;
        bytes.reserve(2 * text.size());
        const bool bigEndian = FEncoding == TUnitEncoding::Utf16BE;
        for (const QChar c : text) {
            const auto high = static_cast<char>(c.unicode() >> 8);
            const auto low = static_cast<char>(c.unicode() & 0xFF);
            bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
        }
        return bytes;
    }
    case TUnitEncoding::Windows1252:
        break;
    }
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80 || (unit >= 0xA0 && unit < 0x100)) {
            bytes.append(static_cast<char>(unit));
            continue;
        }
        const char16_t* high = std::ranges::find(kWindows1252High, unit);
        if (high != std::end(kWindows1252High)) {
            bytes.append(static_cast<char>(0x80 + (high - kWindows1252High)));
        } else {
            if (unencodable)
                *unencodable = c;
            return std::nullopt;
        }
    }
    return bytes;
}

qsizetype TUnitText::ByteOffset(qsizetype position) const {
    switch (FEncoding) {
    case TUnitEncoding::Utf16LE:
    case TUnitEncoding::Utf16BE:
        return FPrefixBytes + 2 * (position);
    case TUnitEncoding::Windows1252:
        return position;
    case TUnitEncoding::Utf8:
    case TUnitEncoding::Utf8WithBom:
        break;
    }
    if (FOneBytePerUnit)
        return FPrefixBytes + position;
    const char16_t* units = reinterpret_cast<const char16_t*>(FText.constData());
    // From the place asked for last, forward or back, or from the start where that is nearer.
    if (position < FLastPosition) {
        if (FLastPosition - position < position) {
            FLastByte -= Utf8Length(units + position, FLastPosition - position);
            FLastPosition = position;
            return FPrefixBytes + FLastByte;
        }
        FLastPosition = 0;
        FLastByte = 0;
    }
    FLastByte += Utf8Length(units + FLastPosition, position - FLastPosition);
    FLastPosition = position;
    return FPrefixBytes + FLastByte;
}
