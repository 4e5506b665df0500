#include "pascal/MethodDeclaration.h"

#include "pascal/DeclarationFault.h"

#include "pascal/ConstantExpression.h"

#include <QVarLengthArray>

#include <algorithm>

using namespace Qt::StringLiterals;

QString MethodKindText(TMethodKind kind) {
    switch (kind) {
    case TMethodKind::Function:
        return u"function"_s;
    case TMethodKind::Constructor:
        return u"constructor"_s;
    case TMethodKind::Destructor:
        return u"destructor"_s;
    case TMethodKind::Procedure:
        break;
    }
    return u"procedure"_s;
}

QList<TParameter> FlatParameters(const QList<TParameterGroup>& groups) {
    QList<TParameter> parameters;
    for (const TParameterGroup& group : groups) {
        for (QStringView name : group.Names)
            parameters.append({name, group.Type});
    }
    return parameters;
}

QString ParameterTypesKey(QStringView list) {
    QString key;
    for (const TParameter& parameter : FlatParameters(ReadParameterText(list))) {
        AppendTypeIdentityKey(key, parameter.Type);
        key.append(u';');
    }
    return key;
}

bool TMethodDeclaration::Has(QStringView directive) const {
    return std::ranges::any_of(Directives, [directive](const TMethodDirective& d) {
        return EqualsIgnoringCase(d.Word, directive);
    });
}

namespace {

enum class TArgument : std::uint8_t { None, Constant, OptionalString };

// What follows a method's directive: "message WM_PAINT", "dispid 3", "deprecated 'Use X'".
TArgument ArgumentOf(QStringView directive) {
    if (EqualsIgnoringCase(directive, u"message") || EqualsIgnoringCase(directive, u"dispid"))
        return TArgument::Constant;
    if (EqualsIgnoringCase(directive, u"deprecated"))
        return TArgument::OptionalString;
    return TArgument::None;
}

bool IsHint(QStringView word) {
    return (DirectivePlaces(word) & kHintDirective) != 0;
}

// One directive after its ";", with its argument.
bool ReadDirective(TPascalReader& reader, TMethodDeclaration& d, QString* fault) {
    reader.SkipBlanks();
    const QStringView word = reader.ReadIdentifier();
    if (word.isEmpty() || word.startsWith(u'&'))
        return false;
    // A method in a class takes neither a routine's directives ("external", "forward") nor the
    // ones Delphi keeps for old code only ("far", "near", "export", "assembler"), which Free
    // Pascal refuses on methods.
    if ((DirectivePlaces(word) & (kMethodDirective | kHintDirective)) == 0)
        return Fail(fault, u"Unbekannte Direktive \"%1\"."_s.arg(word));
    const QString spelling = word.toString().toLower();
    if (d.Has(word))
        return Fail(fault, u"Die Direktive \"%1\" steht doppelt."_s.arg(spelling));
    TMethodDirective directive{word, {}};
    const TArgument argument = ArgumentOf(word);
    if (argument == TArgument::None) {
        d.Directives.append(directive);
        return true;
    }
    const qsizetype wordEnd = reader.Position();
    reader.SkipBlanks();
    const qsizetype argumentStart = reader.Position();
    if (argument == TArgument::Constant) {
        // A type's name alone reads as a constant expression (a cast without its argument),
        // but stands for no value: "message Integer".
        if (!ReadConstantExpression(reader, false) ||
            IsPredefinedType(reader.Between(argumentStart, reader.Position()).trimmed()))
            return Fail(fault, u"\"%1\" braucht eine Konstante."_s.arg(spelling));
    } else if (!reader.SkipString()) {
        reader.MoveTo(wordEnd);
        d.Directives.append(directive);
        return true;
    }
    directive.Argument = reader.Between(argumentStart, reader.Position());
    d.Directives.append(directive);
    return true;
}

// A class constructor or destructor runs without being called: it takes nothing.
bool CheckClassStructorParameters(const TMethodDeclaration& d, QString* fault) {
    const bool isStructor = d.Kind == TMethodKind::Constructor || d.Kind == TMethodKind::Destructor;
    if (d.IsClassMethod && isStructor && (!d.Parameters.isEmpty() || !d.TypeParameters.isEmpty()))
        return Fail(fault, u"Klassenkonstruktoren und -destruktoren haben keine Parameter."_s);
    return true;
}

// The combinations of directives and kinds that Delphi refuses. Most declarations have no
// directive, and then only the parameters of a class constructor are looked at.
bool CheckDirectives(const TMethodDeclaration& d, QString* fault) {
    if (d.Directives.isEmpty())
        return CheckClassStructorParameters(d, fault);
    const auto has = [&d](QStringView word) { return d.Has(word); };
    const auto conflict = [fault](QStringView a, QStringView b) {
        return Fail(fault, u"\"%1\" und \"%2\" schließen einander aus."_s.arg(a, b));
    };
    // One binding: virtual, dynamic, override or message; one calling convention.
    for (const auto& group :
         {std::initializer_list<QStringView>{u"virtual", u"dynamic", u"override", u"message",
                                             u"static"},
          {u"register", u"pascal", u"cdecl", u"stdcall", u"safecall", u"winapi"}}) {
        QStringView first;
        for (QStringView word : group) {
            if (!has(word))
                continue;
            if (!first.isEmpty())
                return conflict(first, word);
            first = word;
        }
    }
    const bool isVirtual = has(u"virtual") || has(u"dynamic") || has(u"override");
    if (has(u"abstract") && !isVirtual)
        return Fail(fault, u"\"abstract\" nur zusammen mit \"virtual\", \"dynamic\" oder "
                           u"\"override\"."_s);
    if (has(u"final") && !isVirtual)
        return Fail(fault,
                    u"\"final\" nur zusammen mit \"virtual\", \"dynamic\" oder \"override\"."_s);
    // Both refine the binding and stand after it.
    const auto place = [&d](QStringView word) {
        for (qsizetype i = 0; i < d.Directives.size(); ++i) {
            if (EqualsIgnoringCase(d.Directives.at(i).Word, word))
                return i;
        }
        return qsizetype(-1);
    };
    const qsizetype binding = qMax(place(u"virtual"), qMax(place(u"dynamic"), place(u"override")));
    for (QStringView word : {u"abstract", u"final"}) {
        if (place(word) >= 0 && place(word) < binding)
            return Fail(
                fault,
                u"\"%1\" steht nach \"virtual\", \"dynamic\" oder \"override\"."_s.arg(word));
    }
    if (has(u"reintroduce") && has(u"override"))
        return conflict(u"reintroduce", u"override");
    if (has(u"inline") && (isVirtual || has(u"message")))
        return Fail(fault, u"Virtuelle Methoden und Nachrichtenmethoden sind nie \"inline\"."_s);
    if (has(u"varargs"))
        return Fail(fault, u"\"varargs\" gilt nur für externe Routinen."_s);
    const bool isStructor = d.Kind == TMethodKind::Constructor || d.Kind == TMethodKind::Destructor;
    if (has(u"static") && (!d.IsClassMethod || isStructor))
        return Fail(fault, u"\"static\" nur bei \"class procedure\" und \"class function\"."_s);
    if (has(u"message")) {
        const QList<TParameter> parameters = d.ParameterList();
        if (d.Kind != TMethodKind::Procedure || d.IsClassMethod || parameters.size() != 1 ||
            !EqualsIgnoringCase(d.Parameters.constFirst().Modifier, u"var"))
            return Fail(fault, u"Eine Nachrichtenmethode (\"message\") ist eine Prozedur mit genau "
                               u"einem var-Parameter."_s);
    }
    if (!d.TypeParameters.isEmpty() && (isVirtual || has(u"message")))
        return Fail(fault, u"Generische Methoden können nicht virtuell sein."_s);
    if (!CheckClassStructorParameters(d, fault))
        return false;
    if (d.IsClassMethod && isStructor &&
        !std::ranges::all_of(d.Directives,
                             [](const TMethodDirective& m) { return IsHint(m.Word); }))
        return Fail(fault, u"Klassenkonstruktoren und -destruktoren haben keine Direktiven."_s);
    return true;
}

// Whether a "//" comment stands before 'end': the unit writes the declaration on one line, where
// such a comment would swallow what follows its line break.
bool LineCommentBefore(QStringView text, qsizetype end) {
    if (!text.first(end).contains(u'/'))
        return false;
    const TPascalLexer lexer(text);
    TToken token;
    for (lexer.ScanInto(0, token); token.GapStart < end; lexer.ScanInto(token.End, token)) {
        for (qsizetype i = token.GapStart; i < std::min(token.Start, end);) {
            const TComment comment = lexer.CommentAt(i);
            if (comment.IsLine)
                return true;
            i = std::max(comment.End, i + 1);
        }
        if (token.Kind == TTokenKind::End)
            break;
    }
    return false;
}

// A parameter named like a type parameter, like a function's Result, or like a type the heading
// names: Delphi refuses the first two, and the third hides the type ("(S: S)").
bool CheckParameterNames(const TMethodDeclaration& d, QString* fault) {
    // The own names of the types the heading names, each looked at once for every parameter.
    QVarLengthArray<QStringView, 8> typeNames{OwnTypeName(d.ResultType)};
    for (const TParameterGroup& group : d.Parameters)
        typeNames.append(OwnTypeName(group.Type));
    for (const TParameterGroup& group : d.Parameters) {
        for (QStringView name : group.Names) {
            const auto same = [name](QStringView other) {
                return EqualsIgnoringCase(WithoutEscape(name), WithoutEscape(other));
            };
            if (std::ranges::any_of(d.TypeParameters, same) ||
                (d.Kind == TMethodKind::Function && same(u"Result"))) {
                Fail(fault, u"Der Parameter \"%1\" steht doppelt."_s.arg(name));
                return false;
            }
            // The parameter's name would hide the type: "(S: S)", "(Integer: Integer)".
            if (std::ranges::any_of(typeNames, same)) {
                Fail(fault, u"Der Parameter \"%1\" heißt wie ein Typ."_s.arg(name));
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::optional<TMethodDeclaration> ReadMethodDeclaration(QStringView text, QString* fault) {
    TMethodDeclaration d;
    TPascalReader reader(text);
    if (!reader.SkipAttributes())
        return std::nullopt;
    reader.SkipBlanks();
    d.Start = reader.Position();
    d.IsClassMethod = reader.TakeWord(u"class");
    reader.SkipBlanks();
    // The kind, read once: an escaped word ("&function") is a name, no kind.
    const QStringView kind = reader.ReadIdentifier();
    if (EqualsIgnoringCase(kind, u"function"))
        d.Kind = TMethodKind::Function;
    else if (EqualsIgnoringCase(kind, u"constructor"))
        d.Kind = TMethodKind::Constructor;
    else if (EqualsIgnoringCase(kind, u"destructor"))
        d.Kind = TMethodKind::Destructor;
    else if (!EqualsIgnoringCase(kind, u"procedure"))
        return std::nullopt;
    d.KindEnd = reader.Position();

    reader.SkipBlanks();
    d.Name = reader.ReadName();
    if (d.Name.isEmpty())
        return std::nullopt;
    if (reader.Take(u'<') && !ReadTypeParameters(reader, d.TypeParameters, fault))
        return std::nullopt;
    d.NameEnd = reader.Position();
    if (reader.Take(u'(')) {
        d.HasParameterList = true;
        if (!ReadParameterGroups(reader, u')', TParameterListKind::Method, d.Parameters, fault))
            return std::nullopt;
    }
    if (reader.Take(u':')) {
        if (d.Kind != TMethodKind::Function) {
            Fail(fault, u"Nur eine function hat einen Ergebnistyp."_s);
            return std::nullopt;
        }
        reader.SkipBlanks();
        d.ResultType = reader.ReadTypeName();
        if (d.ResultType.isEmpty())
            return std::nullopt;
        if (const QString generic = UnspecializedGenericFault(d.ResultType); !generic.isEmpty()) {
            Fail(fault, generic);
            return std::nullopt;
        }
    } else if (d.Kind == TMethodKind::Function) {
        Fail(fault, u"Eine function braucht einen Ergebnistyp."_s);
        return std::nullopt;
    }
    if (!CheckParameterNames(d, fault))
        return std::nullopt;
    d.SignatureEnd = reader.Position();
    d.CodeEnd = d.SignatureEnd;

    // Each directive stands after a ";"; the last ";" may be left out.
    for (;;) {
        reader.SkipBlanks();
        if (reader.AtEnd())
            break;
        if (!reader.Take(u';'))
            return std::nullopt;
        d.CodeEnd = reader.Position();
        reader.SkipBlanks();
        if (reader.AtEnd())
            break;
        if (!ReadDirective(reader, d, fault))
            return std::nullopt;
        d.CodeEnd = reader.Position();
    }
    if (!CheckDirectives(d, fault) || LineCommentBefore(text, d.CodeEnd))
        return std::nullopt;
    return d;
}
