// The bytes of a project file as the JSON parser reads them: a block at a time from a device,
// checked to be UTF-8 as they pass, the text ending at its first NUL.
#pragma once

#include <QByteArray>
#include <QIODevice>

#include <cstddef>
#include <iterator>

// Checks UTF-8 as RFC 3629 has it (no overlong forms, no surrogates, nothing above U+10FFFF)
// across blocks: a sequence may be split between two of them.
class TUtf8Check {
public:
    void Feed(const unsigned char* bytes, qsizetype size);
    // Whether everything fed so far is UTF-8 and ends on a whole character.
    bool IsValid() const { return FValid && FPending == 0; }

private:
    bool FValid = true;
    int FPending = 0; // continuation bytes still expected
    unsigned char FLow = 0x80;
    unsigned char FHigh = 0xBF;
};

class TTextStream {
public:
    explicit TTextStream(QIODevice& device);

    // The next byte of the text, or -1 at its end: the end of the device or a NUL byte.
    int Next() {
        if (FNext == FEnd && (FTextEnded || !ReadBlock()))
            return -1;
        return static_cast<unsigned char>(*FNext++);
    }

    // Reads the device to its end, past what the parser took; true when all of it is UTF-8.
    bool ReadRestAndCheck();

    // Whether the text begins with a second byte-order mark after the first one, which was
    // skipped: that one is a character before the JSON value, not a mark.
    bool StartsWithByteOrderMark() const;

private:
    bool ReadBlock();

    QIODevice& FDevice;
    QByteArray FBlock;
    // The unread text of the block: up to its end, or up to a NUL, where the text ends.
    const char* FNext = nullptr;
    const char* FEnd = nullptr;
    bool FTextEnded = false; // a NUL was met: what follows it is read only to be checked
    TUtf8Check FCheck;
};

// An input iterator over a TTextStream for the parser; the default one is the end.
class TTextStreamIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TTextStreamIterator() = default;
    explicit TTextStreamIterator(TTextStream& stream) : FStream(&stream), FCurrent(stream.Next()) {}

    reference operator*() const {
        FValue = static_cast<char>(FCurrent);
        return FValue;
    }
    TTextStreamIterator& operator++() {
        FCurrent = FStream->Next();
        return *this;
    }
    friend bool operator==(const TTextStreamIterator& a, const TTextStreamIterator& b) {
        return a.AtEnd() == b.AtEnd();
    }

private:
    bool AtEnd() const { return FCurrent < 0; }

    TTextStream* FStream = nullptr;
    int FCurrent = -1;
    mutable char FValue = 0;
};
