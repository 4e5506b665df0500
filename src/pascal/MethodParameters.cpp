// The parameters of a method declaration and the type parameters of a generic one.
#include "pascal/MethodDeclaration.h"

#include "pascal/ConstantExpression.h"
#include "pascal/DeclarationFault.h"

using namespace Qt::StringLiterals;

namespace {

// A name that 'names' does not hold yet in any letter case, added to them; empty when none
// stands next or it is taken ('what' names it in the fault: "Der Parameter").
QStringView ReadNewName(TPascalReader& reader, QList<QStringView>& names, QStringView what,
                        QString* fault) {
    reader.SkipBlanks();
    const QStringView name = reader.ReadName();
    if (name.isEmpty())
        return {};
    const auto same = [name](QStringView other) {
        return EqualsIgnoringCase(WithoutEscape(name), WithoutEscape(other));
    };
    if (std::ranges::any_of(names, same)) {
        Fail(fault, u"%1 \"%2\" steht doppelt."_s.arg(what, name));
        return {};
    }
    names.append(name);
    return name;
}

// A parameter's type: a type name, "array of" one, "array of const", or "file".
QStringView ReadParameterType(TPascalReader& reader, TParameterListKind kind) {
    reader.SkipBlanks();
    const qsizetype start = reader.Position();
    if (kind == TParameterListKind::Method) {
        if (reader.TakeWord(u"array")) {
            if (!reader.TakeWord(u"of"))
                return {};
            if (!reader.TakeWord(u"const")) {
                reader.SkipBlanks();
                if (reader.ReadTypeName().isEmpty())
                    return {};
            }
            return reader.Between(start, reader.Position());
        }
        if (reader.TakeWord(u"file"))
            return reader.Between(start, reader.Position());
    }
    return reader.ReadTypeName();
}

} // namespace

bool ReadTypeParameters(TPascalReader& reader, QList<QStringView>& names, QString* fault) {
    do {
        do {
            if (ReadNewName(reader, names, u"Der Typparameter", fault).isEmpty())
                return false;
        } while (reader.Take(u','));
        if (!reader.Take(u':'))
            continue;
        do {
            if (reader.TakeWord(u"class") || reader.TakeWord(u"record") ||
                reader.TakeWord(u"constructor"))
                continue;
            // A constraint names a class or an interface; the reserved word string is none.
            reader.SkipBlanks();
            const QStringView constraint = reader.ReadTypeName();
            if (constraint.isEmpty() || EqualsIgnoringCase(constraint, u"string"))
                return false;
        } while (reader.Take(u','));
    } while (reader.Take(u';'));
    return reader.Take(u'>');
}

namespace {

// One group of parameters, "const A, B: Integer" or "X: Double = 1.5", its names not in 'names'
// yet; 'close' is the bracket the list ends with, null for the text's end.
bool ReadParameterGroup(TPascalReader& reader, QChar close, TParameterListKind kind,
                        QList<QStringView>& names, TParameterGroup& group, QString* fault) {
    const bool isMethod = kind == TParameterListKind::Method;
    // "const [Ref] A: TRecord", "[Ref] const A: TRecord"
    if (isMethod && !reader.SkipAttributes())
        return false;
    reader.SkipBlanks();
    const qsizetype modifierStart = reader.Position();
    for (QStringView modifier : {u"const", u"var", u"out"}) {
        if ((isMethod || modifier != u"out") && reader.TakeWord(modifier)) {
            group.Modifier = reader.Between(modifierStart, reader.Position());
            break;
        }
    }
    // Free Pascal's "constref" is Delphi's "const [Ref]".
    if (isMethod && group.Modifier.isEmpty() && reader.TakeWord(u"constref"))
        return Fail(fault, u"Delphi kennt \"constref\" nicht; bitte \"const [Ref]\" schreiben."_s);
    if (isMethod && !group.Modifier.isEmpty() && !reader.SkipAttributes())
        return false;
    do {
        const QStringView name = ReadNewName(reader, names, u"Der Parameter", fault);
        if (name.isEmpty())
            return false;
        group.Names.append(name);
    } while (reader.Take(u','));

    if (reader.Take(u':')) {
        group.Type = ReadParameterType(reader, kind);
        if (group.Type.isEmpty())
            return false;
        if (const QString generic = UnspecializedGenericFault(group.Type); !generic.isEmpty())
            return Fail(fault, generic);
        if (isMethod && reader.Take(u'=')) {
            reader.SkipBlanks();
            const qsizetype valueStart = reader.Position();
            if (!ReadConstantExpression(reader))
                return false;
            group.DefaultValue = reader.Between(valueStart, reader.Position());
            if (!FitsPredefinedType(group.Type, group.DefaultValue))
                return Fail(fault,
                            u"Der Standardwert passt nicht zum Typ \"%1\"."_s.arg(group.Type));
        }
        return true;
    }
    if (isMethod && !group.Modifier.isEmpty())
        return true;
    // "(A)" lacks a type; "(A Integer)" lacks more than that.
    const TToken next = reader.NextToken();
    const bool atClose = close.isNull() ? next.Kind == TTokenKind::End : next.Is(close.unicode());
    if (!isMethod || (!next.Is(u';') && !atClose))
        return false;
    return Fail(fault, u"Ohne Typ sind nur const-, var- und out-Parameter erlaubt."_s);
}

// A default value goes with a value or const parameter alone, and every one after it has one.
bool CheckDefaultValue(const TParameterGroup& group, bool& defaultsBegun, QString* fault) {
    if (group.DefaultValue.isEmpty()) {
        return !defaultsBegun ||
               Fail(fault,
                    u"Nach einem Parameter mit Standardwert brauchen alle einen Standardwert."_s);
    }
    if (!group.Modifier.isEmpty() && !EqualsIgnoringCase(group.Modifier, u"const"))
        return Fail(fault, u"Standardwerte gibt es nur für Wert- und const-Parameter."_s);
    if (group.Names.size() > 1)
        return Fail(fault, u"Ein Standardwert gilt nur für einen einzelnen Parameter."_s);
    defaultsBegun = true;
    return true;
}

} // namespace

bool ReadParameterGroups(TPascalReader& reader, QChar close, TParameterListKind kind,
                         QList<TParameterGroup>& groups, QString* fault) {
    // A null 'close' reads up to the end of the text.
    const auto takeClose = [&reader, close] {
        if (!close.isNull())
            return reader.Take(close);
        reader.SkipBlanks();
        return reader.AtEnd();
    };
    if (kind == TParameterListKind::Method && takeClose())
        return true;
    QList<QStringView> names;
    names.reserve(8);
    bool defaultsBegun = false;
    do {
        TParameterGroup group;
        if (!ReadParameterGroup(reader, close, kind, names, group, fault) ||
            !CheckDefaultValue(group, defaultsBegun, fault))
            return false;
        groups.append(std::move(group));
        if (reader.Take(u','))
            return Fail(fault, u"Parameter werden mit \";\" getrennt."_s);
    } while (reader.Take(u';'));
    return takeClose();
}

QList<TParameterGroup> ReadParameterText(QStringView list) {
    QList<TParameterGroup> groups;
    TPascalReader reader(list);
    reader.SkipBlanks();
    if (reader.AtEnd() || !ReadParameterGroups(reader, QChar(), TParameterListKind::Method, groups))
        return {};
    return groups;
}
