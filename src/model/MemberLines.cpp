#include "model/MemberLines.h"

#include "model/EntryRules.h"

using namespace Qt::StringLiterals;

namespace {

bool VisibilityShown(TVisibility v, const TFilterFlags& filters) {
    const int value = VisibilityValue(v);
    return value <= MaxDeclaredVisibility && filters[static_cast<std::size_t>(value)];
}

} // namespace

QString VisibilityName(TVisibility v) {
    // The enumeration's identifiers without their leading "v", lower-cased.
    static const QString identifiers[] = {u"vPrivate"_s, u"vProtected"_s, u"vPublic"_s,
                                          u"vPublished"_s};
    const int value = VisibilityValue(v);
    if (value > MaxDeclaredVisibility)
        return {};
    return LowerInvariant(identifiers[value].mid(1));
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
    if (isConstructorOrDestructor && !filters[fiConstructorsDestructors])
        return false;
    return !entry.IsInherited || filters[fiInherited];
}

QString MemberLine(const TPropertyInfo& entry) {
    return u"["_s + VisibilityName(entry.Visibility) + u"] property "_s + entry.Name + u": "_s +
           entry.DataType + u" read "_s + entry.ReadIdentifier + u" write "_s +
           entry.WriteIdentifier + u';';
}

QString MemberLine(const TMethodInfo& entry) {
    return u"["_s + VisibilityName(entry.Visibility) + u"] "_s + entry.FullDeclaration;
}
