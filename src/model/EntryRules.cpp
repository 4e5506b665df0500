#include "model/EntryRules.h"

using namespace Qt::StringLiterals;

QStringView TrimView(QStringView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.sliced(first, last - first);
}

QString Trim(const QString& text) {
    const QStringView trimmed = TrimView(text);
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

QString LowerInvariant(const QString& text) {
    // QString::toLower applies the Unicode default case mapping, which takes no locale into
    // account: a capital I always lowers to i, also when the user's language is Turkish.
    return text.toLower();
}

std::optional<TPropertyInfo> ParsePropertyEntry(const QString& text, TVisibility visibility) {
    const QStringList pieces = text.split(u':', Qt::KeepEmptyParts);
    if (pieces.size() < 2)
        return std::nullopt;

    TPropertyInfo entry;
    entry.Name = Trim(pieces.at(0));
    entry.DataType = Trim(pieces.at(1));
    entry.ReadIdentifier = u"F"_s + entry.Name;
    entry.WriteIdentifier = u"Set"_s + entry.Name;
    entry.Visibility = visibility;
    entry.IsInherited = false;
    return entry;
}

TMethodInfo MakeMethodEntry(const QString& declaration, TVisibility visibility) {
    TMethodInfo entry;
    entry.FullDeclaration = declaration;
    entry.Visibility = visibility;
    entry.MethodType = DetermineMethodType(declaration);
    entry.IsInherited = LowerInvariant(declaration).contains(u"inherited");
    return entry;
}

QString DetermineMethodType(const QString& declaration) {
    const QString lower = LowerInvariant(declaration);
    for (const char16_t* keyword : {u"constructor", u"destructor", u"function"}) {
        if (lower.startsWith(QStringView(keyword)))
            return QString::fromUtf16(keyword);
    }
    return u"procedure"_s;
}
