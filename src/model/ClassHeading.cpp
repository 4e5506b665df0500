#include "model/ClassHeading.h"

#include <QStringList>

namespace {

// Delphi's reserved words, which cannot name a type.
bool IsReservedWord(QStringView word) {
    static constexpr QStringView kReservedWords =
        u"and array as asm begin case class const constructor destructor dispinterface div do "
        u"downto else end except exports file finalization finally for function goto if "
        u"implementation in inherited initialization inline interface is label library mod nil "
        u"not object of or packed procedure program property raise record repeat resourcestring "
        u"set shl shr string then threadvar to try type unit until uses var while with xor";
    for (QStringView reserved : kReservedWords.tokenize(u' ')) {
        if (word.compare(reserved, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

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
            const bool isString = part->compare(u"string", Qt::CaseInsensitive) == 0;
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

std::optional<TClassHeading> ParseClassHeading(QStringView text) {
    THeadingReader reader(text);
    const auto name = reader.Identifier();
    if (!name)
        return std::nullopt;
    TClassHeading heading;
    heading.Name = name->toString();
    if (!heading.Name.startsWith(u'T', Qt::CaseInsensitive))
        heading.Name.prepend(u'T');
    if (IsReservedWord(heading.Name))
        return std::nullopt;

    if (reader.Take(u'(')) {
        QStringList types;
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
    return heading;
}
