// The JSON text of project files, written byte for byte as the file format fixes it.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QStringView>

#include <cstring>
#include <string_view>

// Writes compact, pure-ASCII JSON into a device through a buffer of fixed size.
class TJsonWriter {
public:
    explicit TJsonWriter(QIODevice& device);
    ~TJsonWriter();
    TJsonWriter(const TJsonWriter&) = delete;
    TJsonWriter& operator=(const TJsonWriter&) = delete;

    // Punctuation and member names, as they stand. Inline: a project writes several for each
    // entry.
    TJsonWriter& Raw(std::string_view text) {
        const auto length = static_cast<qsizetype>(text.size());
        Reserve(length);
        std::memcpy(FBuffer.data() + FUsed, text.data(), text.size());
        FUsed += length;
        return *this;
    }
    // A string between double quotes, one UTF-16 code unit at a time: quote, backslash and
    // slash behind a backslash, \b \t \n \f \r, every other code unit below 32 or above 127
    // as \u and four upper-case hex digits.
    TJsonWriter& String(QStringView text);
    TJsonWriter& Number(int value);
    TJsonWriter& Boolean(bool value);

    void Flush();

private:
    void Reserve(qsizetype needed) {
        if (FUsed + needed > FBuffer.size())
            Grow(needed);
    }
    void Grow(qsizetype needed);

    QIODevice& FDevice;
    QByteArray FBuffer;
    qsizetype FUsed = 0;
};
