#include "generator/Declaration.h"

#include "model/EntryRules.h"

namespace {

// Index of the first 'wanted' at or after 'from' that stands outside string literals and
// outside parentheses opened after 'from'; -1 when there is none.
qsizetype FindAtTopLevel(QStringView text, qsizetype from, QChar wanted) {
    int depth = 0;
    bool inQuotes = false;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\'') {
            inQuotes = !inQuotes;
        } else if (inQuotes) {
            continue;
        } else if (c == wanted && depth == 0) {
            return i;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')' && depth > 0) {
            --depth;
        }
    }
    return -1;
}

QStringView ResultTypeOf(QStringView rest) {
    const qsizetype open = rest.indexOf(u'(');
    const qsizetype close = open < 0 ? -1 : FindAtTopLevel(rest, open + 1, u')');
    const qsizetype searchFrom = open < 0 ? 0 : (close < 0 ? rest.size() : close + 1);
    const qsizetype colon = rest.indexOf(u':', searchFrom);
    return colon < 0 ? QStringView() : TrimView(rest.sliced(colon + 1));
}

// Case folding does not depend on the locale, unlike linguistic lower-casing.
bool EqualsIgnoringCase(QStringView text, QStringView word) {
    return text.compare(word, Qt::CaseInsensitive) == 0;
}

bool HasAbstractDirective(QStringView directives) {
    for (QStringView part : directives.tokenize(u';')) {
        if (EqualsIgnoringCase(TrimView(part), u"abstract"))
            return true;
    }
    return false;
}

} // namespace

TDeclarationParts ReadDeclaration(QStringView fullDeclaration) {
    TDeclarationParts parts;
    const QStringView text = TrimView(fullDeclaration);
    const qsizetype end = FindAtTopLevel(text, 0, u';');
    parts.Signature = TrimView(end < 0 ? text : text.first(end));
    if (end >= 0)
        parts.IsAbstract = HasAbstractDirective(text.sliced(end + 1));

    qsizetype blank = parts.Signature.indexOf(u' ');
    if (blank < 0)
        return parts;
    // "class function Make: TFoo" keeps "class" before the method kind in the header.
    if (EqualsIgnoringCase(parts.Signature.first(blank), u"class")) {
        const qsizetype second = parts.Signature.indexOf(u' ', blank + 1);
        if (second > blank + 1)
            blank = second;
    }
    parts.Head = parts.Signature.first(blank);
    parts.Rest = parts.Signature.sliced(blank + 1);
    parts.ResultType = ResultTypeOf(parts.Rest);
    return parts;
}
