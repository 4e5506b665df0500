/*
 * Tests an entry against the filter flags and writes the text that stands for it in a member list.
 * Both tests share the visibility check and then add conditions of their own; a line starts with
 * the visibility in brackets and goes on with the entry's declaration. The functions work from
 * their arguments and keep no state between calls.
 */
#include "document/MemberLines.h"

#include "entries/EntryReading.h"
#include "entries/EntryRules.h"
#include "entries/PropertyPlan.h"
#include "entries/PropertySpecifiers.h"
#include "generator/ClassPlaces.h"

using namespace Qt::StringLiterals;

namespace {

bool VisibilityShown(TVisibility v, const TFilterFlags& filters) {
    const int value = VisibilityValue(v);
    // The value is the index of its own flag, so the range is tested first: a higher one would
    // pick a flag with another meaning, or none at all.
    return value <= MaxDeclaredVisibility && filters[static_cast<std::size_t>(value)];
}

} // namespace

QString VisibilityName(TVisibility v) {
    return SectionWord(v).toString();
}

bool IsVisible(const TPropertyInfo& entry, const TFilterFlags& filters) {
    if (!VisibilityShown(entry.Visibility, filters))
        return false;
    return !entry.IsInherited || filters[fiInherited];
}

bool IsVisible(const TMethodInfo& entry, const TFilterFlags& filters) {
    if (!VisibilityShown(entry.Visibility, filters))
        return false;
    const bool isConstructorOrDestructor =
        entry.MethodType == u"constructor" || entry.MethodType == u"destructor";
    // A constructor needs the flag of its visibility and this one; an inherited constructor needs
    // fiInherited as well.
    if (isConstructorOrDestructor && !filters[fiConstructorsDestructors])
        return false;
    return !entry.IsInherited || filters[fiInherited];
}

// A property shows as it is declared: a read-only one has no write clause, a write-only one no
// read clause.
QString MemberLine(const TPropertyInfo& entry) {
    QString line = u"["_s + VisibilityName(entry.Visibility) + u"] "_s +
                   (entry.Attributes.isEmpty() ? QString() : entry.Attributes + u' ') +
                   (entry.IsClassProperty ? u"class property "_s : u"property "_s) + entry.Name;
    // Neither type nor accessors go into this line: without attributes or storage text it reads
    // "[published] property Count;".
    if (IsRepublished(entry))
        return line + StorageText(entry) + u';';
    line += u": "_s + entry.DataType;
    if (!entry.Index.isEmpty())
        line += u" index "_s + entry.Index;
    if (!entry.ReadIdentifier.isEmpty())
        line += u" read "_s + entry.ReadIdentifier;
    if (!entry.WriteIdentifier.isEmpty())
        line += u" write "_s + entry.WriteIdentifier;
    return line + StorageText(entry) + u';';
}

QString MemberLine(const TMethodInfo& entry) {
    return u"["_s + VisibilityName(entry.Visibility) + u"] "_s + entry.FullDeclaration;
}

QString MemberName(const TPropertyInfo& entry) {
    return WithoutEscape(PlanProperty(entry).BareName).toString();
}

QString MemberName(const TMethodInfo& entry) {
    const std::optional<TMethodDeclaration>& d = ReadingOf(entry).Heading;
    return d ? WithoutEscape(d->BareName()).toString() : entry.FullDeclaration;
}
