// What a number token holds: one Delphi reads, and whether it is a real number.
#include "pascal/PascalLexer.h"

namespace {

bool IsDecimalDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsHexDigitChar(char16_t c) {
    return IsDecimalDigit(c) || ((c | 0x20) >= u'a' && (c | 0x20) <= u'f');
}

} // namespace

bool IsWellFormedNumber(QStringView number) {
    qsizetype i = 0;
    // Steps 'i' over the digits that fit and tells whether there was at least one, so "$", "1."
    // and "1e" fail for want of digits.
    const auto digits = [&](auto isDigit) {
        const qsizetype from = i;
        while (i < number.size() && isDigit(number.at(i).unicode()))
            ++i;
        return i > from;
    };
    const auto binary = [](char16_t c) { return c == u'0' || c == u'1'; };
    const auto octal = [](char16_t c) { return c >= u'0' && c <= u'7'; };
    bool ok = false;
    if (number.startsWith(u'$')) {
        i = 1;
        ok = digits(IsHexDigitChar);
    } else if (number.startsWith(u'%')) {
        i = 1;
        ok = digits(binary);
    } else if (number.startsWith(u'&')) {
        i = 1;
        ok = digits(octal);
    } else if (digits(IsDecimalDigit)) {
        ok = true;
        if (i < number.size() && number.at(i) == u'.') {
            ++i;
            ok = digits(IsDecimalDigit);
        }
        // The exponent may follow the whole part or the fraction; its sign is optional, its digits
        // are not.
        if (ok && i < number.size() && (number.at(i).unicode() | 0x20) == u'e') {
            ++i;
            if (i < number.size() && (number.at(i) == u'+' || number.at(i) == u'-'))
                ++i;
            ok = digits(IsDecimalDigit);
        }
    }
    // Nothing may be left over: for "12ab" the digits end at 2 while the size is 4, so the answer
    // is false.
    return ok && i == number.size();
}

bool IsRealNumber(QStringView number) {
    // A well-formed number is never empty, so reading its first character after that test is in
    // range. Asking for a decimal digit there keeps out "$1E", whose "E" is a hex digit and no
    // exponent.
    return IsWellFormedNumber(number) && IsDecimalDigit(number.at(0).unicode()) &&
           (number.contains(u'.') || number.contains(u'e', Qt::CaseInsensitive));
}
