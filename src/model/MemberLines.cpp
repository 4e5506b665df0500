#include "model/MemberLines.h"

#include "model/EntryRules.h"

using namespace Qt::StringLiterals;

namespace {

// The visibility values double as indexes of the first four filters, so the range test must come
// before the array access. An entry with a higher value stays hidden whatever is checked.
bool VisibilityShown(TVisibility v, const TFilterFlags& filters) {
    const int value = VisibilityValue(v);
    return value <= MaxDeclaredVisibility && filters[static_cast<std::size_t>(value)];
}

} // namespace

QString VisibilityName(TVisibility v) {
    // The enumeration's identifiers without their leading "v", lower-cased once.
    static const QString names[] = {LowerInvariant(u"Private"_s), LowerInvariant(u"Protected"_s),
                                    LowerInvariant(u"Public"_s), LowerInvariant(u"Published"_s)};
    const int value = VisibilityValue(v);
    if (value > MaxDeclaredVisibility)
        return {};
    return names[value];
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
    // An inherited constructor has to pass this filter and the one for inherited entries below.
    if (isConstructorOrDestructor && !filters[fiConstructorsDestructors])
        return false;
    return !entry.IsInherited || filters[fiInherited];
}

QString MemberLine(const TPropertyInfo& entry) {
    return u"["_s + VisibilityName(entry.Visibility) + u"] property "_s + entry.Name + u": "_s +
           entry.DataType + u" read "_s + entry.ReadIdentifier + u" write "_s +
           entry.WriteIdentifier + u';';
}

qsizetype MemberLineLength(const TPropertyInfo& entry) {
    // "[", "] property ", ": ", " read ", " write " and ";" around the entry's texts.
    return 1 + VisibilityName(entry.Visibility).size() + 11 + entry.Name.size() + 2 +
           entry.DataType.size() + 6 + entry.ReadIdentifier.size() + 7 +
           entry.WriteIdentifier.size() + 1;
}

qsizetype MemberLineLength(const TMethodInfo& entry) {
    return 1 + VisibilityName(entry.Visibility).size() + 2 + entry.FullDeclaration.size();
}

QString MemberLine(const TMethodInfo& entry) {
    return u"["_s + VisibilityName(entry.Visibility) + u"] "_s + entry.FullDeclaration;
}
