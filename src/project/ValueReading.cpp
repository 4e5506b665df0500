#include "project/ValueReading.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

QString NumberText(double value) {
    if (std::isfinite(value) && value == std::floor(value)) {
        if (std::fabs(value) < 9.0e18)
            return QString::number(static_cast<qint64>(value));
        return QString::number(value, 'f', 0);
    }
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15).replace(u'e', u'E');
}

std::optional<qint32> ReadInteger(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';

    int base = 10;
    const QStringView rest = text.sliced(i);
    if (rest.startsWith(u'$') || rest.startsWith(u'x') || rest.startsWith(u'X')) {
        base = 16;
        i += 1;
    } else if (rest.startsWith(u"0x")) {
        base = 16;
        i += 2;
    }
    if (i >= text.size())
        return std::nullopt;

    // Decimal values must fit a signed 32-bit integer; hexadecimal ones 32 bits, as written.
    const quint64 limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    quint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        int value = -1;
        if (c >= u'0' && c <= u'9')
            value = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            value = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            value = c - u'A' + 10;
        if (value < 0)
            return std::nullopt;
        magnitude = magnitude * static_cast<quint64>(base) + static_cast<quint64>(value);
        if (magnitude > limit)
            return std::nullopt;
    }
    const auto bits = static_cast<quint32>(negative ? (0 - magnitude) : magnitude);
    return static_cast<qint32>(bits);
}

std::optional<bool> ReadBoolean(QStringView text) {
    // The two words are no number in any locale; testing them first spares the locale, which
    // is slow to ask, for nearly every value of a project file.
    if (text.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool isNumber = false;
    const double number = locale.toDouble(text, &isNumber);
    if (isNumber)
        return number != 0.0;
    return std::nullopt;
}
