/*
 * Turns a property entry into the fields and accessor methods that a unit needs for it, and spells
 * out the headings of those methods. PlanProperty decides from the spelling of the identifiers
 * alone. Where the declared fields of the class are known, UseDeclaredFields corrects that plan in
 * place, and NamesDeclaredFields tells beforehand whether it would. The heading functions only
 * read the plan, so any correction has to come before them.
 */
#include "entries/PropertyPlan.h"

#include "entries/EntryRules.h"
#include "entries/PropertySpecifiers.h"
#include "pascal/MethodDeclaration.h"
#include "pascal/PascalSyntax.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// "Value" names the new value unless an index parameter already does.
QString FreeValueName(QStringView indexParameters) {
    if (indexParameters.isEmpty())
        return u"Value"_s;
    const QList<TParameter> taken = FlatParameters(ReadParameterText(indexParameters));
    // Tried in this order and without regard to case: beside an index parameter "value: Integer"
    // the setter's parameter becomes "AValue".
    for (QString name : {u"Value"_s, u"AValue"_s, u"NewValue"_s}) {
        if (std::ranges::none_of(
                taken, [&name](const TParameter& t) { return EqualsIgnoringCase(t.Name, name); }))
            return name;
    }
    return u"NewValue_"_s;
}

} // namespace

// The plan's BareName points into entry.Name, so the entry has to outlive the plan and keep its
// name unchanged.
TPropertyPlan PlanProperty(const TPropertyInfo& entry) {
    TPropertyPlan plan;
    plan.IsClassProperty = entry.IsClassProperty;
    plan.Stored = StoredName(entry);
    const TPropertyName name = ReadPropertyName(entry.Name);
    plan.BareName = name.BareName;
    // A property with an index specifier hands its index to its accessors as their first
    // parameter, as an array property hands its index parameters.
    plan.IndexParameters =
        entry.Index.isEmpty() ? name.IndexParameters.toString() : u"Index: Integer"_s;
    // Needs the final IndexParameters, so that the name is also checked against the "Index" that
    // an index specifier brings in.
    plan.ValueName = FreeValueName(plan.IndexParameters);
    const QString& read = entry.ReadIdentifier;
    const QString& write = entry.WriteIdentifier;
    // A name that both reads and writes a plain property is a field, whatever its prefix: no
    // method is a getter and a setter at once ("read emValue write emValue").
    const bool oneField =
        plan.IndexParameters.isEmpty() && !read.isEmpty() && EqualsIgnoringCase(read, write);
    // "read FCount write SetCount" gives ReadField "FCount" and Setter "SetCount". A missing read
    // identifier leaves ReadField and Getter both empty, whichever branch takes it.
    if (oneField || IsFieldIdentifier(read, name.BareName))
        plan.ReadField = read;
    else
        plan.Getter = read;
    // ReadField already holds the one name; going on would plan a name such as "emValue" as a
    // setter as well.
    if (oneField)
        return plan;
    // A write field that repeats the read field is left out, so that it is declared once.
    if (!IsFieldIdentifier(write, name.BareName))
        plan.Setter = write;
    else if (!EqualsIgnoringCase(write, read))
        plan.WriteField = write;
    return plan;
}

namespace {

// Finds a name whatever its case, provided that the set holds lower-case names. An empty name,
// which stands for a missing clause, is no field.
bool IsDeclaredField(const QString& name, const QSet<QString>& fieldNames) {
    if (name.isEmpty())
        return false;
    // Most names are short and ASCII: lowered on the stack, not on the heap, for each property.
    constexpr qsizetype kShort = 64;
    // The loop below lowers only A to Z and has room for 64 characters; any other name takes the
    // slower way through toLower.
    if (name.size() > kShort || !QtPrivate::isAscii(name))
        return fieldNames.contains(name.toLower());
    std::array<QChar, kShort> lowered;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // In ASCII a small letter lies 32 above its capital: "F" is 70, "f" is 102.
        const char16_t c = name.at(i).unicode();
        lowered[std::size_t(i)] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
    }
    // fromRawData copies nothing: the string borrows the stack buffer and may be used only for
    // this lookup.
    return fieldNames.contains(QString::fromRawData(lowered.data(), name.size()));
}

} // namespace

// Has to test the same names under the same conditions as UseDeclaredFields; a change to one needs
// the same change in the other.
bool NamesDeclaredFields(const TPropertyPlan& plan, const QSet<QString>& fieldNames) {
    return IsDeclaredField(plan.Stored, fieldNames) ||
           (plan.IndexParameters.isEmpty() &&
            (IsDeclaredField(plan.Getter, fieldNames) || IsDeclaredField(plan.Setter, fieldNames)));
}

void UseDeclaredFields(TPropertyPlan& plan, const QSet<QString>& fieldNames) {
    const auto isField = [&fieldNames](const QString& name) {
        return IsDeclaredField(name, fieldNames);
    };
    // A field after "stored" needs no function, and an empty name keeps one from being declared.
    if (isField(plan.Stored))
        plan.Stored.clear();
    // An array property reads and writes through methods only.
    if (!plan.IndexParameters.isEmpty())
        return;
    // The getter comes before the setter, whose name is compared with the ReadField that may be
    // set here.
    if (isField(plan.Getter)) {
        plan.ReadField = plan.Getter;
        plan.Getter.clear();
    }
    if (isField(plan.Setter)) {
        if (!EqualsIgnoringCase(plan.Setter, plan.ReadField))
            plan.WriteField = plan.Setter;
        plan.Setter.clear();
    }
}

// The pieces are views into the plan and the arguments, all of which must stay alive until the
// pieces are written. The two empty ones at the end fill the array up to its twelve places.
THeadingPieces GetterHeadingPieces(const TPropertyPlan& plan, QStringView dataType,
                                   QStringView owner) {
    const bool indexed = !plan.IndexParameters.isEmpty();
    return {plan.IsClassProperty ? u"class " : u"",
            u"function ",
            owner,
            plan.Getter,
            indexed ? u"(" : u"",
            plan.IndexParameters,
            indexed ? u")" : u"",
            u": ",
            dataType,
            plan.IsClassProperty && owner.isEmpty() ? u"; static" : u"",
            {},
            {}};
}

THeadingPieces SetterHeadingPieces(const TPropertyPlan& plan, QStringView dataType,
                                   QStringView owner) {
    return {plan.IsClassProperty ? u"class " : u"",
            u"procedure ",
            owner,
            plan.Setter,
            u"(",
            plan.IndexParameters,
            plan.IndexParameters.isEmpty() ? u"const " : u"; const ",
            plan.ValueName,
            u": ",
            dataType,
            u")",
            plan.IsClassProperty && owner.isEmpty() ? u"; static" : u""};
}

namespace {

// Adds up the lengths first, so that the text is allocated once.
QString Joined(const THeadingPieces& pieces) {
    qsizetype size = 0;
    for (QStringView piece : pieces)
        size += piece.size();
    QString text;
    text.reserve(size);
    for (QStringView piece : pieces)
        text.append(piece);
    return text;
}

} // namespace

QString GetterHeading(const TPropertyPlan& plan, QStringView dataType, QStringView owner) {
    return Joined(GetterHeadingPieces(plan, dataType, owner));
}

QString SetterHeading(const TPropertyPlan& plan, QStringView dataType, QStringView owner) {
    return Joined(SetterHeadingPieces(plan, dataType, owner));
}

QString StoredHeading(const TPropertyPlan& plan, QStringView owner) {
    QString heading;
    // 32 leaves room for the fixed parts, which take at most 20 characters: "function ", two
    // parentheses and ": Boolean".
    heading.reserve(32 + owner.size() + plan.Stored.size() + plan.IndexParameters.size());
    heading.append(u"function ").append(owner).append(plan.Stored);
    if (!plan.IndexParameters.isEmpty())
        heading.append(u'(').append(plan.IndexParameters).append(u')');
    return heading.append(u": Boolean");
}
