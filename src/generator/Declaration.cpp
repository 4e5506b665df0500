#include "generator/Declaration.h"

#include "model/EntryRules.h"

namespace {

// Index of the first ";" that stands outside parentheses and string literals, or -1.
qsizetype SignatureEnd(QStringView text) {
    int depth = 0;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\'') {
            inQuotes = !inQuotes;
        } else if (inQuotes) {
            continue;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            depth = depth > 0 ? depth - 1 : 0;
        } else if (c == u';' && depth == 0) {
            return i;
        }
    }
    return -1;
}

// Index just after the parenthesis that closes the one at 'open', or the text's size.
qsizetype AfterClosingParenthesis(QStringView text, qsizetype open) {
    int depth = 0;
    bool inQuotes = false;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\'') {
            inQuotes = !inQuotes;
        } else if (inQuotes) {
            continue;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')' && --depth == 0) {
            return i + 1;
        }
    }
    return text.size();
}

QStringView ResultTypeOf(QStringView rest) {
    const qsizetype open = rest.indexOf(u'(');
    const qsizetype searchFrom = open < 0 ? 0 : AfterClosingParenthesis(rest, open);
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
    const qsizetype end = SignatureEnd(text);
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
