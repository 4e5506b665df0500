// The names a class declares: each stands once in the class, and none is also a type's.
#include "generator/ClassPlan.h"

#include "entries/EntryRules.h"
#include "generator/ClassPlaces.h"

#include <QHash>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

// Which property declares each field and accessor: the first that needs it in the first
// section where one does, so that every property line comes after what it names. A name
// that members need in different forms is a conflict.
void TClassPlan::DeclareNames() {
    using TKind = TDeclaredName::TKind;
    TSectionLists fieldsOf;
    TSectionLists accessorsOf;
    for (TPlannedProperty& p : FProperties) {
        fieldsOf[VisibilityValue(FieldSection(p.Entry->Visibility))].append(&p);
        accessorsOf[VisibilityValue(AccessorSection(p.Entry->Visibility))].append(&p);
    }
    for (const TNameClaim& c : NameClaims(fieldsOf, accessorsOf))
        c.Property->*c.Declares = Claim(c);
    // "stored FVisible" names a field another property declares; any other name is a method.
    for (const QList<TPlannedProperty*>& section : accessorsOf) {
        for (TPlannedProperty* p : section) {
            if (!p->NeedsStored)
                continue;
            const auto known = FDeclaredNames.constFind({p->Plan.Stored});
            if (known == FDeclaredNames.cend() || known->Kind != TKind::Field)
                p->DeclaresStored = Claim({&p->Plan.Stored, TKind::Stored, p, nullptr});
        }
    }
}

// Each section's properties are visited in entry order, the fields of the published ones with
// the private section's.
std::vector<TClassPlan::TNameClaim> TClassPlan::NameClaims(const TSectionLists& fieldsOf,
                                                           const TSectionLists& accessorsOf) {
    using TKind = TDeclaredName::TKind;
    std::vector<TNameClaim> claims;
    claims.reserve(2 * std::size_t(FProperties.size()));
    // A name that is not needed is not claimed, and not declared.
    const auto want = [&claims](const QString& name, bool needed, TKind kind, TPlannedProperty& p,
                                bool TPlannedProperty::*declares) {
        p.*declares = false;
        if (needed && !name.isEmpty())
            claims.push_back({&name, kind, &p, declares});
    };
    const auto wantFields = [&](TPlannedProperty& p) {
        want(p.Plan.ReadField, true, TKind::Field, p, &TPlannedProperty::DeclaresReadField);
        want(p.Plan.WriteField, true, TKind::Field, p, &TPlannedProperty::DeclaresWriteField);
    };
    for (int section = 0; section <= MaxDeclaredVisibility; ++section) {
        // Both lists are in entry order, which their places in FProperties keep.
        auto field = fieldsOf[section].cbegin();
        const auto fieldsEnd = fieldsOf[section].cend();
        for (TPlannedProperty* p : accessorsOf[section]) {
            for (; field != fieldsEnd && *field <= p; ++field)
                wantFields(**field);
            want(p->Plan.Getter, p->NeedsGetter, TKind::Getter, *p,
                 &TPlannedProperty::DeclaresGetter);
            want(p->Plan.Setter, p->NeedsSetter, TKind::Setter, *p,
                 &TPlannedProperty::DeclaresSetter);
        }
        for (; field != fieldsEnd; ++field)
            wantFields(**field);
    }
    return claims;
}

// The forms are compared only where a name is needed twice: the type, and for an accessor its
// index parameters.
bool TClassPlan::SameForm(TDeclaredName::TKind kind, const TPlannedProperty& a,
                          const TPlannedProperty& b) {
    using TKind = TDeclaredName::TKind;
    if (kind != TKind::Stored && !SameType(a.Entry->DataType, b.Entry->DataType))
        return false;
    if (kind == TKind::Field)
        return true;
    const QList<TParameter> aIndex = FlatParameters(ReadParameterText(a.Plan.IndexParameters));
    const QList<TParameter> bIndex = FlatParameters(ReadParameterText(b.Plan.IndexParameters));
    return std::ranges::equal(aIndex, bIndex, [](const TParameter& x, const TParameter& y) {
        return SameType(x.Type, y.Type);
    });
}

// Whether the claim's property is the first to need its name and so declares it.
bool TClassPlan::Claim(const TNameClaim& claim) {
    const QString& name = *claim.Name;
    if (name.isEmpty())
        return false;
    if (UserMethod(name)) {
        FConflicts.append(u"\"%1\" ist in der Klasse schon als Methode deklariert."_s.arg(name));
        return false;
    }
    TDeclaredName& known = FDeclaredNames[{name}];
    if (!known.Home) {
        known = {claim.Kind, claim.Property};
        return true;
    }
    if (known.Kind != claim.Kind || !SameForm(claim.Kind, *known.Home, *claim.Property))
        FConflicts.append(
            u"\"%1\" wird in der Klasse für verschiedene Typen gebraucht."_s.arg(name));
    return false;
}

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
        // Default properties may share a name, overloaded by their index types; that their
        // types differ is the default properties' own check.
        if (known->Property && holder.Property && known->Property->Entry->IsDefaultProperty &&
            holder.Property->Entry->IsDefaultProperty &&
            EqualsIgnoringCase(name, known->Property->Plan.BareName) &&
            EqualsIgnoringCase(name, holder.Property->Plan.BareName))
            return;
        const QString text = known->Property ? PropertyEntryText(*known->Property->Entry)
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
    // Several default properties are one overloaded default property to Delphi: the types of
    // their index parameters tell them apart.
    QList<std::pair<QString, const TPlannedProperty*>> defaultProperties;
    const auto takeDefault = [&](const TPlannedProperty& p) {
        if (!p.Entry->IsDefaultProperty)
            return;
        const QString indexTypes = ParameterTypesKey(p.Plan.IndexParameters);
        const auto same = std::ranges::find(defaultProperties, indexTypes,
                                            &std::pair<QString, const TPlannedProperty*>::first);
        if (same == defaultProperties.cend())
            defaultProperties.append({indexTypes, &p});
        else
            taken.append(
                u"Die Klasse hat schon eine Standard-Property mit denselben Index-Typen "
                u"(%1); mehrere Standard-Properties müssen sich in den Typen ihrer "
                u"Index-Parameter unterscheiden."_s.arg(PropertyEntryText(*same->second->Entry)));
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
        addTypeNames(p.Entry->DataType);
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
    QSet<TNameKey> told;
    const auto check = [this, &typeNames, &told](QStringView name) {
        if (!name.isEmpty() && typeNames.contains({name}) && !told.contains({name})) {
            told.insert({name});
            FConflicts.append(u"\"%1\" ist in der Klasse auch ein Typname."_s.arg(name));
        }
    };
    // The properties, what they declare, then the methods, each name once.
    for (const TPlannedProperty& p : FProperties)
        check(p.Plan.BareName);
    for (const TPlannedProperty& p : FProperties) {
        for (const auto& [name, declares] : {std::pair{&p.Plan.ReadField, p.DeclaresReadField},
                                             std::pair{&p.Plan.WriteField, p.DeclaresWriteField},
                                             std::pair{&p.Plan.Getter, p.DeclaresGetter},
                                             std::pair{&p.Plan.Setter, p.DeclaresSetter},
                                             std::pair{&p.Plan.Stored, p.DeclaresStored}}) {
            if (declares)
                check(*name);
        }
    }
    for (const QList<qsizetype>& section : FSectionMethods) {
        for (const qsizetype i : section)
            check(MethodName(i));
    }
}
