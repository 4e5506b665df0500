#include "model/ClassHeading.h"

#include "model/PascalSyntax.h"

#include <QStringList>

namespace {

// A small reader over the typed text: identifiers, dotted names and generic arguments.
class THeadingReader {
public:
    explicit THeadingReader(QStringView text) : FText(text) {}

    bool AtEnd() {
        SkipBlanks();
        return FPos == FText.size();
    }

    bool Take(QChar c) {
        SkipBlanks();
        if (FPos < FText.size() && FText.at(FPos) == c) {
            ++FPos;
            return true;
        }
        return false;
    }

    // A Pascal identifier: a letter or "_", then letters, digits and "_".
    std::optional<QStringView> Identifier() {
        SkipBlanks();
        const qsizetype start = FPos;
        if (FPos < FText.size() && (FText.at(FPos).isLetter() || FText.at(FPos) == u'_'))
            ++FPos;
        else
            return std::nullopt;
        while (FPos < FText.size() &&
               (FText.at(FPos).isLetter() || FText.at(FPos).isDigit() || FText.at(FPos) == u'_'))
            ++FPos;
        return FText.sliced(start, FPos - start);
    }

    // A type as an ancestor or interface: "TStrings", "System.Classes.TPersistent",
    // "TObjectList<TItem>", "TDictionary<string, TList<Integer>>". Returns it without blanks
    // around its parts. The reserved word string names a type only as a type argument.
    std::optional<QString> TypeName(bool isArgument = false) {
        QString name;
        do {
            const auto part = Identifier();
            if (!part)
                return std::nullopt;
            const bool isString = EqualsIgnoringCase(*part, u"string");
            if (IsReservedWord(*part) && !(isArgument && isString && name.isEmpty()))
                return std::nullopt;
            if (!name.isEmpty())
                name.append(u'.');
            name.append(*part);
        } while (Take(u'.'));
        if (!Take(u'<'))
            return name;
        name.append(u'<');
        do {
            const auto argument = TypeName(true);
            if (!argument)
                return std::nullopt;
            if (!name.endsWith(u'<'))
                name.append(u", ");
            name.append(*argument);
        } while (Take(u','));
        if (!Take(u'>'))
            return std::nullopt;
        return name.append(u'>');
    }

private:
    void SkipBlanks() {
        while (FPos < FText.size() && FText.at(FPos).unicode() <= u' ')
            ++FPos;
    }

    QStringView FText;
    qsizetype FPos = 0;
};

} // namespace

namespace {

// "EConfigError": an E and a capital letter, as Delphi names exception classes.
bool IsExceptionClassName(QStringView name) {
    return name.size() >= 2 && name.at(0) == u'E' && name.at(1).isUpper();
}

// The ancestor's own name, after its unit names: "Exception" of "System.SysUtils.Exception".
QStringView OwnName(QStringView type) {
    const qsizetype dot = type.lastIndexOf(u'.');
    return dot < 0 ? type : type.sliced(dot + 1);
}

} // namespace

std::optional<TClassHeading> ParseClassHeading(QStringView text) {
    THeadingReader reader(text);
    const auto name = reader.Identifier();
    if (!name)
        return std::nullopt;
    TClassHeading heading;
    QStringList types;
    if (reader.Take(u'(')) {
        do {
            const auto type = reader.TypeName();
            if (!type)
                return std::nullopt;
            types.append(*type);
        } while (reader.Take(u','));
        if (!reader.Take(u')'))
            return std::nullopt;
        heading.Ancestry = types.join(u", ");
    }
    if (!reader.AtEnd())
        return std::nullopt;

    // An exception class keeps its E where it derives from Exception or another one.
    const QStringView ancestor = types.isEmpty() ? QStringView() : OwnName(types.constFirst());
    const bool isException =
        IsExceptionClassName(*name) &&
        (EqualsIgnoringCase(ancestor, u"Exception") || IsExceptionClassName(ancestor));
    heading.Name = name->toString();
    if (!isException && !heading.Name.startsWith(u'T', Qt::CaseInsensitive))
        heading.Name.prepend(u'T');
    if (IsReservedWord(heading.Name))
        return std::nullopt;
    // A class cannot derive from itself: "TFoo(TFoo)", or "Component", which derives from
    // TComponent unless told otherwise.
    const QStringView firstAncestor =
        types.isEmpty() ? QStringView(DefaultAncestor) : QStringView(types.constFirst());
    if (EqualsIgnoringCase(heading.Name, firstAncestor))
        return std::nullopt;
    return heading;
}
