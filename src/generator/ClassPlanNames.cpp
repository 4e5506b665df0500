// The names a class declares: each stands once in the class, and none is also a type's.
#include "generator/ClassPlan.h"

#include "model/EntryRules.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

// Delphi declares every name of a class once, letter case aside: a property's, the fields and
// accessors the unit declares for it, and a method's, which only methods may share (they are
// overloads). The member that has a name first is named in the conflict; the newest entry,
// where there is one, comes last, so that Add names the member the class already has. These
// conflicts come first: a second "Count" also needs "FCount" in another form, but the name is
// what the user has to change.
void TClassPlan::FindNamesTakenTwice(const TMethodList& methods) {
    // The member that has a name: a property, or a method by its index.
    struct THolder {
        const TPlannedProperty* Property = nullptr;
        qsizetype Method = -1;
    };
    QHash<TNameKey, THolder> holders;
    holders.reserve(2 * (FProperties.size() + FMethods.size()));
    QStringList taken;
    const auto take = [&](QStringView name, THolder holder) {
        if (name.isEmpty())
            return;
        const auto known = holders.constFind({name});
        if (known == holders.cend()) {
            holders.insert({name}, holder);
            return;
        }
        if (known->Method >= 0 && holder.Method >= 0)
            return;
        const QString text = known->Property ? PropertyEntryText(**known->Property)
                                             : methods.at(known->Method).FullDeclaration;
        taken.append(u"Der Name \"%1\" ist in der Klasse schon vergeben (%2)."_s.arg(name, text));
    };
    const auto takeProperty = [&](const TPlannedProperty& p) {
        take(p.Plan.BareName, {&p});
        if (p.DeclaresReadField)
            take(p.Plan.ReadField, {&p});
        if (p.DeclaresWriteField)
            take(p.Plan.WriteField, {&p});
        if (p.DeclaresGetter)
            take(p.Plan.Getter, {&p});
        if (p.DeclaresSetter)
            take(p.Plan.Setter, {&p});
        if (p.DeclaresStored)
            take(p.Plan.Stored, {&p});
    };
    // A class has one default property at most.
    const TPlannedProperty* defaultProperty = nullptr;
    const auto takeDefault = [&](const TPlannedProperty& p) {
        if (!p->IsDefaultProperty)
            return;
        if (!defaultProperty)
            defaultProperty = &p;
        else
            taken.append(u"Die Klasse hat schon eine Standard-Property (%1); nur eine "
                         u"Array-Property kann \"default;\" tragen."_s.arg(
                             PropertyEntryText(**defaultProperty)));
    };
    const TPlannedProperty* newestProperty = nullptr;
    for (const TPlannedProperty& p : FProperties) {
        if (p.Entry == FNewest.Property) {
            newestProperty = &p;
        } else {
            takeProperty(p);
            takeDefault(p);
        }
    }
    qsizetype newestMethod = -1;
    for (const QList<qsizetype>& section : FSectionMethods) {
        for (const qsizetype i : section) {
            if (&methods.at(i) == FNewest.Method)
                newestMethod = i;
            else
                take(MethodName(i), {nullptr, i});
        }
    }
    if (newestProperty) {
        takeProperty(*newestProperty);
        takeDefault(*newestProperty);
    }
    if (newestMethod >= 0)
        take(MethodName(newestMethod), {nullptr, newestMethod});
    FConflicts = taken + FConflicts;
}

// A member hides a type of its name from the members after it: "function Integer: Integer"
// does not compile. Every name that stands in a type of the class is looked at.
void TClassPlan::FindMembersNamedLikeTypes() {
    QSet<TNameKey> typeNames;
    const auto addTypeNames = [&typeNames](QStringView type) {
        TPascalReader reader(type);
        while (!reader.AtEnd()) {
            const QStringView word = reader.ReadIdentifier();
            if (word.isEmpty())
                reader.MoveTo(reader.Position() + 1);
            else
                typeNames.insert({WithoutEscape(word)});
        }
    };
    for (const TPlannedProperty& p : FProperties) {
        addTypeNames(p->DataType);
        for (const TParameter& index : FlatParameters(ReadParameterText(p.Plan.IndexParameters)))
            addTypeNames(index.Type);
    }
    for (const QList<qsizetype>& section : FSectionMethods) {
        for (qsizetype i : section) {
            const std::optional<TMethodDeclaration>& d = Reading(i);
            if (!d)
                continue;
            addTypeNames(d->ResultType);
            for (const TParameterGroup& group : d->Parameters)
                addTypeNames(group.Type);
        }
    }
    if (typeNames.isEmpty())
        return;
    const auto check = [this, &typeNames](QStringView name) {
        if (!name.isEmpty() && typeNames.contains({name}))
            FConflicts.append(u"\"%1\" ist in der Klasse auch ein Typname."_s.arg(name));
    };
    for (const TPlannedProperty& p : FProperties)
        check(p.Plan.BareName);
    FDeclaredNames.ForEachName(check);
    FMethodNames.ForEachName(check);
}
