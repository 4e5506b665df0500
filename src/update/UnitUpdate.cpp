#include "update/UnitUpdate.h"

#include "model/PascalSyntax.h"
#include "unit/UnitReader.h"
#include "update/ClassDeclarations.h"
#include "update/TextEdits.h"

std::optional<TUnitUpdate> UpdateUnit(QByteArrayView bytes, const TClassHeading& heading,
                                      const QString& description, const TPropertyList& properties,
                                      const TMethodList& methods) {
    const std::optional<TUnitSource> unit = ReadUnitSource(bytes);
    if (!unit || !unit->IsComplete)
        return std::nullopt;
    TTextEdits edits(unit->Source);
    TUnitUpdate update;
    const auto named = [&heading](const TUnitClass& c) {
        return EqualsIgnoringCase(c.Name.section(u'<', 0, 0), heading.Name);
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
        update.Counts = AddClass(*unit, heading, description, properties, methods, edits);
    } else {
        update.Counts = UpdateClass(*unit, found - unit->Classes.cbegin(), heading, description,
                                    properties, methods, edits);
    }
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
