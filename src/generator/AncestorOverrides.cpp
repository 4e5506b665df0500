#include "generator/AncestorOverrides.h"

#include "entries/EntryReading.h"
#include "entries/TypeKnowledge.h"
#include "pascal/PascalSyntax.h"

#include <algorithm>

QStringList OverridesWithoutAncestor(const TClassHeading& heading, const TMethodList& methods) {
    QStringList names;
    if (heading.AncestryNamed)
        return names;
    for (const TMethodInfo& m : methods) {
        if (!IsDeclared(m.Visibility))
            continue;
        const TMethodReading& reading = ReadingOf(m);
        const std::optional<TMethodDeclaration>& d = reading.Heading;
        if (!reading.IsDeclaration || !d || !d->Has(u"override") ||
            IsAncestorMethodWithBody(d->BareName()))
            continue;
        const QStringView name = d->BareName();
        if (std::ranges::none_of(names,
                                 [name](const QString& n) { return EqualsIgnoringCase(n, name); }))
            names.append(name.toString());
    }
    return names;
}
