#include "project/JsonWriter.h"

#include <cstring>

namespace {

constexpr qsizetype kBufferSize = 256 * 1024;
constexpr char kHexDigits[] = "0123456789ABCDEF";

} // namespace

TJsonWriter::TJsonWriter(QIODevice& device)
    : FDevice(device), FBuffer(kBufferSize, Qt::Uninitialized) {}

TJsonWriter::~TJsonWriter() {
    Flush();
}

void TJsonWriter::Flush() {
    FDevice.write(FBuffer.constData(), FUsed);
    FUsed = 0;
}

void TJsonWriter::Reserve(qsizetype needed) {
    if (FUsed + needed <= FBuffer.size())
        return;
    Flush();
    if (needed > FBuffer.size())
        FBuffer.resize(needed);
}

TJsonWriter& TJsonWriter::Raw(const char* text) {
    const auto length = static_cast<qsizetype>(std::strlen(text));
    Reserve(length);
    std::memcpy(FBuffer.data() + FUsed, text, static_cast<std::size_t>(length));
    FUsed += length;
    return *this;
}

TJsonWriter& TJsonWriter::String(QStringView text) {
    // Every code unit takes at most six bytes (\uXXXX), plus the two quotes.
    Reserve(6 * text.size() + 2);
    char* out = FBuffer.data() + FUsed;
    *out++ = '"';
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        char escape = 0;
        switch (unit) {
        case u'"':
            escape = '"';
            break;
        case u'\\':
            escape = '\\';
            break;
        case u'/':
            escape = '/';
            break;
        case u'\b':
            escape = 'b';
            break;
        case u'\t':
            escape = 't';
            break;
        case u'\n':
            escape = 'n';
            break;
        case u'\f':
            escape = 'f';
            break;
        case u'\r':
            escape = 'r';
            break;
        default:
            break;
        }
        if (escape) {
            *out++ = '\\';
            *out++ = escape;
        } else if (unit < 32 || unit > 127) {
            *out++ = '\\';
            *out++ = 'u';
            *out++ = kHexDigits[(unit >> 12) & 0xF];
            *out++ = kHexDigits[(unit >> 8) & 0xF];
            *out++ = kHexDigits[(unit >> 4) & 0xF];
            *out++ = kHexDigits[unit & 0xF];
        } else {
            *out++ = static_cast<char>(unit);
        }
    }
    *out++ = '"';
    FUsed = out - FBuffer.data();
    return *this;
}

TJsonWriter& TJsonWriter::Number(int value) {
    return Raw(QByteArray::number(value).constData());
}

TJsonWriter& TJsonWriter::Boolean(bool value) {
    return Raw(value ? "true" : "false");
}
