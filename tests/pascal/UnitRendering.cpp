/*
 * Turns a unit's classes into text by asking ClassEntriesOf for the entries of each class, by its
 * index in the unit, and writing them one per line. RenderUnit first reads the unit from text and
 * then hands it to RenderClasses.
 */
#include "UnitRendering.h"

#include "entries/ClassEntries.h"
#include "entries/EntryRules.h"

using namespace Qt::StringLiterals;

namespace {

QString VisibilityName(TVisibility v) {
    static const QString names[] = {u"private"_s, u"protected"_s, u"public"_s, u"published"_s};
    // A value that IsDeclared rejects is written as its number, because it has no place among the
    // four names.
    return IsDeclared(v) ? names[VisibilityValue(v)] : QString::number(VisibilityValue(v));
}

} // namespace

QString RenderClasses(const TUnitSource& unit) {
    QString text;
    for (qsizetype i = 0; i < unit.Classes.size(); ++i) {
        const TUnitClass& c = unit.Classes.at(i);
        const TClassEntries entries = ClassEntriesOf(unit, i);
        text += u"class "_s + c.Heading + u'\n';
        if (!entries.Description.isEmpty())
            text += u"  description: "_s + QString(entries.Description).replace(u"\r\n"_s, u"|"_s) +
                    u'\n';
        // For a class property the word "property" is not added here; only a blank separates the
        // visibility from the entry's text.
        for (const TPropertyInfo& p : entries.Properties)
            text += u"  "_s + VisibilityName(p.Visibility) +
                    (p.IsClassProperty ? u" "_s : u" property "_s) + PropertyEntryText(p) + u'\n';
        for (const TMethodInfo& m : entries.Methods)
            text += u"  "_s + VisibilityName(m.Visibility) + u' ' + m.FullDeclaration + u'\n';
        for (const QString& member : entries.NotTaken)
            text += u"  not taken: "_s + member + u'\n';
    }
    return text;
}

QString RenderUnit(const QString& text) {
    const std::optional<TUnitSource> unit = ReadUnitSource(text.toUtf8());
    return unit ? RenderClasses(*unit) : u"no unit"_s;
}
