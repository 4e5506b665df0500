#include "update/UnitUpdate.h"

#include "model/PascalSyntax.h"
#include "unit/UnitReader.h"
#include "update/TextEdits.h"

std::optional<TUnitUpdate> UpdateUnit(QByteArrayView bytes, const TClassHeading& heading,
                                      const QString& description, const TPropertyList& properties,
                                      const TMethodList& methods) {
    const std::optional<TUnitSource> unit = ReadUnitSource(bytes);
    if (!unit || !unit->IsComplete)
        return std::nullopt;
    TTextEdits edits(unit->Source);
    TUnitUpdate update;
    const auto found = std::ranges::find_if(unit->Classes, [&heading](const TUnitClass& c) {
        return EqualsIgnoringCase(c.Name.section(u'<', 0, 0), heading.Name);
    });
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
