#include "generator/Declaration.h"

#include "model/EntryRules.h"
#include "model/PascalSyntax.h"

#include <algorithm>

namespace {

bool IsBlank(QChar c) {
    return c.unicode() <= u' ';
}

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

// Index of the ";" that ends the signature, -1 when there is none. Before the parameter list
// and the result type, "<" can only open the method's type parameters, whose constraints are
// separated by ";" as well: "function Pick<A: class; B: class>(X: A): B;".
qsizetype SignatureEnd(QStringView text) {
    int parens = 0;
    int angles = 0;
    bool inQuotes = false;
    bool pastTypeParameters = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\'') {
            inQuotes = !inQuotes;
        } else if (inQuotes) {
            continue;
        } else if (c == u'(') {
            ++parens;
            pastTypeParameters = true;
        } else if (c == u')') {
            parens = qMax(0, parens - 1);
        } else if (parens > 0) {
            continue;
        } else if (c == u'<' && (angles > 0 || !pastTypeParameters)) {
            ++angles;
        } else if (c == u'>' && angles > 0) {
            --angles;
        } else if (angles > 0) {
            continue;
        } else if (c == u':') {
            pastTypeParameters = true;
        } else if (c == u';') {
            return i;
        }
    }
    return -1;
}

// Index of the ">" that closes the "<" at 'open'; -1 when it is not closed.
qsizetype ClosingAngle(QStringView text, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text.at(i) == u'<')
            ++depth;
        else if (text.at(i) == u'>' && --depth == 0)
            return i;
    }
    return -1;
}

// "TService, TDecorator" of "TService: class; TDecorator: class": the names of each group,
// without the constraint after its colon.
QString TypeParameterNames(QStringView inner) {
    QString names;
    for (QStringView group : inner.tokenize(u';')) {
        const qsizetype colon = group.indexOf(u':');
        for (QStringView name : (colon < 0 ? group : group.first(colon)).tokenize(u',')) {
            if (!names.isEmpty())
                names.append(u", ");
            names.append(TrimView(name));
        }
    }
    return names;
}

QStringView ResultTypeOf(QStringView tail) {
    const qsizetype open = tail.indexOf(u'(');
    const qsizetype close = open < 0 ? -1 : FindAtTopLevel(tail, open + 1, u')');
    const qsizetype searchFrom = open < 0 ? 0 : (close < 0 ? tail.size() : close + 1);
    const qsizetype colon = tail.indexOf(u':', searchFrom);
    return colon < 0 ? QStringView() : TrimView(tail.sliced(colon + 1));
}

void ReadDirectives(QStringView directives, TDeclarationParts& parts) {
    for (QStringView part : directives.tokenize(u';')) {
        const QStringView directive = TrimView(part);
        parts.IsAbstract = parts.IsAbstract || EqualsIgnoringCase(directive, u"abstract");
        parts.IsOverride = parts.IsOverride || EqualsIgnoringCase(directive, u"override");
        parts.IsOverload = parts.IsOverload || EqualsIgnoringCase(directive, u"overload");
        parts.IsStatic = parts.IsStatic || EqualsIgnoringCase(directive, u"static");
    }
}

// Splits the text after the head into the name as typed, the type parameters and the tail.
void ReadNameAndTypeParameters(QStringView rest, TDeclarationParts& parts) {
    qsizetype nameEnd = 0;
    while (nameEnd < rest.size() && IsBlank(rest.at(nameEnd)))
        ++nameEnd;
    while (nameEnd < rest.size() && !IsBlank(rest.at(nameEnd)) &&
           !QStringView(u"<(:;").contains(rest.at(nameEnd)))
        ++nameEnd;
    parts.NameAsTyped = rest.first(nameEnd);
    parts.Name = TrimView(parts.NameAsTyped);
    parts.Tail = rest.sliced(nameEnd);

    const QStringView afterName = TrimView(parts.Tail);
    if (!afterName.startsWith(u'<'))
        return;
    const qsizetype close = ClosingAngle(afterName, 0);
    if (close < 0)
        return;
    parts.TypeParameters = TypeParameterNames(afterName.sliced(1, close - 1));
    parts.Tail = afterName.sliced(close + 1);
}

} // namespace

TDeclarationParts ReadDeclaration(QStringView fullDeclaration) {
    TDeclarationParts parts;
    // Attributes belong to the declaration in the class only.
    TPascalReader reader(fullDeclaration);
    reader.SkipAttributes();
    const QStringView text = TrimView(reader.Rest());
    const qsizetype end = SignatureEnd(text);
    parts.Signature = TrimView(end < 0 ? text : text.first(end));
    if (end >= 0)
        ReadDirectives(text.sliced(end + 1), parts);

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
    ReadNameAndTypeParameters(parts.Signature.sliced(blank + 1), parts);
    parts.ResultType = ResultTypeOf(parts.Tail);
    return parts;
}

QList<TParameter> Parameters(QStringView tail) {
    const QStringView trimmed = TrimView(tail);
    if (!trimmed.startsWith(u'('))
        return {};
    const qsizetype close = FindAtTopLevel(trimmed, 1, u')');
    return ParameterList(trimmed.sliced(1, (close < 0 ? trimmed.size() : close) - 1));
}

QList<TParameter> ParameterList(QStringView list) {
    QList<TParameter> parameters;
    qsizetype from = 0;
    while (from <= list.size()) {
        qsizetype to = FindAtTopLevel(list, from, u';');
        if (to < 0)
            to = list.size();
        // "const [ref] A, B: Integer = 0": the names stand before the colon (or the default
        // value), after the parameter's kind and any attribute; the type after the colon.
        QStringView group = list.sliced(from, to - from);
        QStringView type;
        const qsizetype colon = FindAtTopLevel(group, 0, u':');
        if (colon >= 0) {
            type = group.sliced(colon + 1);
            const qsizetype equals = FindAtTopLevel(type, 0, u'=');
            type = TrimView(equals < 0 ? type : type.first(equals));
            group = group.first(colon);
        }
        group = TrimView(group);
        for (QStringView kind : {u"const", u"constref", u"var", u"out"}) {
            if (group.size() > kind.size() && IsBlank(group.at(kind.size())) &&
                EqualsIgnoringCase(group.first(kind.size()), kind)) {
                group = TrimView(group.sliced(kind.size()));
                break;
            }
        }
        while (group.startsWith(u'[')) {
            const qsizetype closeBracket = group.indexOf(u']');
            group = closeBracket < 0 ? QStringView() : TrimView(group.sliced(closeBracket + 1));
        }
        for (QStringView name : group.tokenize(u',')) {
            if (!TrimView(name).isEmpty())
                parameters.append({TrimView(name), type});
        }
        from = to + 1;
    }
    return parameters;
}

QList<QStringView> ParameterNames(QStringView tail) {
    QList<QStringView> names;
    for (const TParameter& parameter : Parameters(tail))
        names.append(parameter.Name);
    return names;
}

bool NamesDefault(const QList<TParameter>& parameters) {
    return std::ranges::any_of(parameters, [](const TParameter& parameter) {
        return EqualsIgnoringCase(parameter.Name, u"Default");
    });
}
