#include "update/UnitUpdate.h"

#include "entries/EntryReading.h"
#include "entries/PropertyPlan.h"
#include "errors/QuorbelError.h"
#include "pascal/PascalSyntax.h"
#include "pascal/UnitReader.h"
#include "update/ClassDeclarations.h"
#include "update/TextEdits.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// A property whose name the model gives twice, where it does: the second. Default properties
// share a name where their index types tell them apart, as Delphi overloads them.
const TPropertyInfo* RepeatedProperty(const TPropertyList& properties) {
    QMultiHash<TNameKey, const TPropertyInfo*> names;
    names.reserve(properties.size());
    for (const TPropertyInfo& p : properties) {
        const QStringView name = ReadingOf(p).Name;
        for (const TPropertyInfo* same : names.values({name})) {
            const TPropertyInfo& other = *same;
            if (!p.IsDefaultProperty || !other.IsDefaultProperty ||
                ParameterTypesKey(PlanProperty(p).IndexParameters) ==
                    ParameterTypesKey(PlanProperty(other).IndexParameters))
                return &p;
        }
        names.insert({name}, &p);
    }
    return nullptr;
}

QString RepeatedPropertyMessage(const TPropertyInfo& repeated, const QString& className) {
    return u"Die Klasse \"%1\" deklariert die Property \"%2\" mehrfach; so lässt sich die "
           u"Unit nicht übersetzen. Die Unit wurde nicht geändert; bitte eine der Properties "
           u"umbenennen oder entfernen."_s.arg(className, ReadingOf(repeated).Name);
}

} // namespace

std::optional<TUnitUpdate> UpdateUnit(QByteArrayView bytes, const TClassHeading& heading,
                                      const QString& description, const TPropertyList& properties,
                                      const TMethodList& methods) {
    const std::optional<TUnitSource> unit = ReadUnitSource(bytes);
    if (!unit || !unit->IsComplete)
        return std::nullopt;
    TTextEdits edits(unit->Content);
    TUnitUpdate update;
    // "TCache" and "TCache<T>" are two classes that one unit may declare side by side.
    const int typeParameters = TypeParameterCount(heading.DeclaredName());
    const auto named = [&heading, typeParameters](const TUnitClass& c) {
        return EqualsIgnoringCase(WithoutTypeArguments(c.Name), heading.Name) &&
               TypeParameterCount(c.Name) == typeParameters;
    };
    // A class declared in several conditional branches is the one with the heading's ancestry,
    // where one has it.
    auto found = std::ranges::find_if(unit->Classes, [&](const TUnitClass& c) {
        return named(c) && SameTokens(c.Ancestry.isEmpty() ? u"TObject" : QStringView(c.Ancestry),
                                      heading.Ancestry);
    });
    if (found == unit->Classes.cend())
        found = std::ranges::find_if(unit->Classes, named);
    if (found == unit->Classes.cend()) {
        update.ClassAdded = true;
        update.Change = PlanNewClass(*unit, heading, description, properties, methods);
        update.Counts = update.Change.Counts();
    } else {
        // A class that declares a property's name twice does not compile, and which of the two
        // a change is meant for cannot be told: its unit is not changed.
        if (const TPropertyInfo* repeated = RepeatedProperty(properties))
            throw TQuorbelError(RepeatedPropertyMessage(*repeated, heading.Name));
        update.Change = PlanClassChange(*unit, found - unit->Classes.cbegin(), heading, description,
                                        properties, methods);
        update.Counts = update.Change.Counts();
        // The bodies of a class declared in several conditional branches serve every branch:
        // one added, removed or given a new heading for the branch opened breaks the others.
        if (update.Counts.BodyChanges > 0 && std::ranges::count_if(unit->Classes, named) > 1)
            throw TQuorbelError(
                u"Die Klasse \"%1\" ist in der Unit mehrfach deklariert, in bedingten Blöcken "
                u"({$IFDEF ...}); ihre Methodenrümpfe gelten für jede Fassung, und Quorbel kann "
                u"nicht alle Fassungen gleich ändern. Die Unit wurde nicht geändert; bitte die "
                u"Methoden dieser Klasse in der Unit von Hand hinzufügen, ändern oder entfernen, "
                u"oder die Änderung zurücknehmen."_s.arg(heading.Name));
    }
    ApplyClassChange(update.Change, edits);
    update.Bytes = edits.Apply(bytes);
    return update;
}

namespace {

QString UnitFileText(QByteArrayView bytes) {
    std::optional<TUnitText> text = TUnitText::Decode(bytes);
    return text ? text->Text() : QString::fromLatin1(bytes);
}

} // namespace

QList<TDiffHunk> UnitChangeDiff(QByteArrayView before, QByteArrayView after) {
    return DiffLines(UnitFileText(before), UnitFileText(after));
}
