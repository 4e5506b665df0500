#include "pascal/ClassHeading.h"

#include "pascal/MethodDeclaration.h"
#include "pascal/PascalSyntax.h"

#include <QStringList>

namespace {

// A type as the class's parentheses name it, written without the blanks typed between its
// parts: "TObjectList<TItem>" of "TObjectList< TItem >", with one blank after each comma.
QString CompactTypeName(QStringView typed) {
    QString type;
    type.reserve(typed.size());
    for (QChar c : typed) {
        if (!IsBlankChar(c))
            type.append(c);
        if (c == u',')
            type.append(u' ');
    }
    return type;
}

// "TKey; TValue: class, constructor" of "TKey;TValue : class,constructor": the type
// parameters without the blanks typed between their parts, with one blank after each comma,
// semicolon and colon.
QString CompactTypeParameters(QStringView typed) {
    QString compact;
    compact.reserve(typed.size() + 8);
    for (QChar c : typed) {
        if (!IsBlankChar(c))
            compact.append(c);
        if (c == u',' || c == u';' || c == u':')
            compact.append(u' ');
    }
    return compact;
}

// "EConfigError": an E and a capital letter, as Delphi names exception classes.
bool IsExceptionClassName(QStringView name) {
    return name.size() >= 2 && name.at(0) == u'E' && name.at(1).isUpper();
}

} // namespace

std::optional<TClassHeading> ParseClassHeading(QStringView text, QStringView keptName) {
    TPascalReader reader(text);
    reader.SkipBlanks();
    const QStringView name = reader.ReadIdentifier();
    if (name.isEmpty() || name.startsWith(u'&'))
        return std::nullopt;
    TClassHeading heading;
    QList<QStringView> parameterNames;
    if (reader.Take(u'<')) {
        const qsizetype start = reader.Position();
        if (!ReadTypeParameters(reader, parameterNames))
            return std::nullopt;
        heading.TypeParameters =
            CompactTypeParameters(reader.Between(start, reader.Position() - 1));
        for (QStringView parameter : parameterNames) {
            if (!heading.TypeParameterNames.isEmpty())
                heading.TypeParameterNames.append(u", ");
            heading.TypeParameterNames.append(parameter);
        }
    }
    QStringList types;
    if (reader.Take(u'(')) {
        do {
            reader.SkipBlanks();
            const QStringView type = reader.ReadTypeName();
            // The reserved word string names a type only as a type argument.
            if (type.isEmpty() || EqualsIgnoringCase(type, u"string"))
                return std::nullopt;
            types.append(CompactTypeName(type));
        } while (reader.Take(u','));
        if (!reader.Take(u')'))
            return std::nullopt;
        heading.Ancestry = types.join(u", ");
        heading.AncestryNamed = true;
    }
    reader.SkipBlanks();
    if (!reader.AtEnd())
        return std::nullopt;

    // An exception class keeps its E where it derives from Exception or another one.
    const QStringView ancestor = types.isEmpty() ? QStringView() : OwnTypeName(types.constFirst());
    const bool isException =
        IsExceptionClassName(name) &&
        (EqualsIgnoringCase(ancestor, u"Exception") || IsExceptionClassName(ancestor));
    heading.Name = name.toString();
    const bool kept = !keptName.isEmpty() && EqualsIgnoringCase(name, keptName);
    if (!isException && !kept && !heading.Name.startsWith(u'T', Qt::CaseInsensitive))
        heading.Name.prepend(u'T');
    if (IsReservedWord(heading.Name))
        return std::nullopt;
    // A class cannot derive from itself: "TFoo(TFoo)", "TList<T>(TList<T>)", or "Component",
    // which derives from TComponent unless told otherwise. A generic class and a class of its
    // name with another number of type parameters are two types.
    const QStringView firstAncestor =
        types.isEmpty() ? QStringView(DefaultAncestor) : QStringView(types.constFirst());
    const QStringView firstAncestorName = firstAncestor.first(TypeArgumentsStart(firstAncestor));
    if (EqualsIgnoringCase(heading.Name, firstAncestorName) &&
        TypeParameterCount(firstAncestor) == parameterNames.size())
        return std::nullopt;
    return heading;
}
