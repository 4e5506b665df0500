// Which of the user's methods are a property's accessors: the method of a clause's name that
// fits the property, or else the field that stands in for it; and the conflicts Add names where
// none fits.
#include "generator/ClassPlan.h"

#include "pascal/MethodDeclaration.h"
#include "pascal/PascalSyntax.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// A user's method of an accessor's name is the accessor when its signature fits; otherwise
// it stays as typed and the property reads or writes its field instead. An array property
// has no field: the clause is left out. A field named like a method of the class is that
// method.
void TClassPlan::ResolveAccessors() {
    for (TPlannedProperty& p : FProperties) {
        TPropertyPlan& plan = p.Plan;
        // Whether the clauses name methods as the entry has them, not fields that are methods.
        const bool readsMethod = !plan.Getter.isEmpty();
        const bool writesMethod = !plan.Setter.isEmpty();
        if (!plan.ReadField.isEmpty() && UserMethod(plan.ReadField)) {
            plan.Getter = plan.ReadField;
            plan.ReadField.clear();
        }
        if (!plan.WriteField.isEmpty() && UserMethod(plan.WriteField)) {
            plan.Setter = plan.WriteField;
            plan.WriteField.clear();
        }
        TUnfitAccessors unfit;
        if (!plan.Getter.isEmpty())
            ResolveGetter(p, readsMethod, unfit);
        if (!plan.Setter.isEmpty())
            ResolveSetter(p, writesMethod, unfit);
        if (!plan.Stored.isEmpty())
            ResolveStored(p);
        // A property that reads and writes one field declares it once.
        if (EqualsIgnoringCase(plan.WriteField, plan.ReadField))
            plan.WriteField.clear();
        ReportUnfitAccessors(p, unfit);
    }
    FOverloads.clear();
    SortPropertiesIntoSections();
}

// The user's method of the getter's name where one fits; else the field stands in for it.
void TClassPlan::ResolveGetter(TPlannedProperty& p, bool readsMethod, TUnfitAccessors& unfit) {
    TPropertyPlan& plan = p.Plan;
    const TMethodName* user = UserMethod(plan.Getter);
    const auto fits = [&](qsizetype m) { return FitsAsGetter(p, m); };
    const TSectionMethod getter =
        user ? UserMethodThat(*user, plan.Getter, fits) : TSectionMethod();
    if (getter.Index >= 0) {
        p.UserAccessorSection = getter.Section;
        FAccessorOf[getter.Index] = &p;
    } else if (user) {
        const auto shaped = [&](qsizetype m) { return HasGetterShape(p, m); };
        if (readsMethod && UserMethodThat(*user, plan.Getter, shaped).Index >= 0)
            unfit.Mismatched.append(plan.Getter);
        unfit.Names.append(plan.Getter);
        plan.Getter.clear();
        plan.ReadField = p.IsArray() ? QString() : u"F"_s + plan.BareName.toString();
        p.ReadClause = plan.ReadField;
    } else {
        p.NeedsGetter = true;
    }
}

void TClassPlan::ResolveSetter(TPlannedProperty& p, bool writesMethod, TUnfitAccessors& unfit) {
    TPropertyPlan& plan = p.Plan;
    const TMethodName* user = UserMethod(plan.Setter);
    const auto fits = [&](qsizetype m) { return FitsAsSetter(p, m); };
    const TSectionMethod setter =
        user ? UserMethodThat(*user, plan.Setter, fits) : TSectionMethod();
    if (setter.Index >= 0) {
        p.UserAccessorSection = qMax(p.UserAccessorSection, setter.Section);
        FAccessorOf[setter.Index] = &p;
    } else if (user) {
        const auto shaped = [&](qsizetype m) { return HasSetterShape(p, m); };
        if (writesMethod && UserMethodThat(*user, plan.Setter, shaped).Index >= 0)
            unfit.Mismatched.append(plan.Setter);
        unfit.Names.append(plan.Setter);
        plan.Setter.clear();
        p.WriteClause = p.IsArray() ? QString() : u"F"_s + plan.BareName.toString();
        plan.WriteField = p.WriteClause;
    } else {
        p.NeedsSetter = true;
    }
}

// The user's method after "stored" stands above the property, as an accessor does.
void TClassPlan::ResolveStored(TPlannedProperty& p) {
    const TMethodName* user = UserMethod(p.Plan.Stored);
    if (!user) {
        p.NeedsStored = true;
        return;
    }
    // Which of several the compiler takes it tells by their parameters: the property stands
    // below all of them.
    int last = 0;
    const TSectionMethod stored = UserMethodThat(
        *user, p.Plan.Stored, [](qsizetype) { return true; }, &last);
    p.UserAccessorSection = qMax(p.UserAccessorSection, last);
    if (stored.Index >= 0)
        FStoredOf[stored.Index] = &p;
}

void TClassPlan::ReportUnfitAccessors(const TPlannedProperty& p, const TUnfitAccessors& unfit) {
    const QStringView name = p.Plan.BareName;
    // A method that the clause names and that has an accessor's parameters is the user's
    // accessor: where its type is another (the property's type changed, say), the property
    // is not quietly moved to a field past the code the accessor holds. A method of another
    // shape is plainly none ("function SetName(...): TBuilder") and the field stands in
    // for it.
    if (FFindingConflicts && !p.IsArray() && !unfit.Mismatched.isEmpty())
        FConflicts.append((unfit.Mismatched.size() == 1
                               ? u"Die Methode \"%1\" passt nicht zur Property \"%2\" "
                                 u"(Parameter oder Typ)."_s
                               : u"Die Methoden \"%1\" passen nicht zur Property \"%2\" "
                                 u"(Parameter oder Typ)."_s)
                              .arg(unfit.Mismatched.join(u"\", \""_s), name));
    // An array property has no field to fall back on: without a fitting method it could
    // not be declared at all, and would silently be missing from the unit.
    if (p.IsArray() && !unfit.Names.isEmpty() && p.ReadClause.isEmpty() && p.WriteClause.isEmpty())
        FConflicts.append((unfit.Names.size() == 1
                               ? u"Die Methode \"%1\" passt nicht zur Property \"%2\" "
                                 u"(Parameter oder Typ); ohne sie lässt sich die Property "
                                 u"nicht deklarieren."_s
                               : u"Die Methoden \"%1\" passen nicht zur Property \"%2\" "
                                 u"(Parameter oder Typ); ohne sie lässt sich die Property "
                                 u"nicht deklarieren."_s)
                              .arg(unfit.Names.join(u"\", \""_s), name));
}

// The compiler takes the method of the clause's name that fits the property from those declared
// above the property: of overloads, the property must stand below the one that fits, wherever
// the others stand.
template <typename TFits>
TClassPlan::TSectionMethod TClassPlan::UserMethodThat(const TMethodName& user, const QString& name,
                                                      TFits fits, int* last) {
    if (user.Count == 1) {
        if (last)
            *last = user.FirstSection;
        return fits(user.FirstIndex) ? TSectionMethod{user.FirstIndex, user.FirstSection}
                                     : TSectionMethod();
    }
    if (FOverloads.isEmpty()) {
        for (int section = 0; section <= MaxDeclaredVisibility; ++section) {
            for (const qsizetype i : FSectionMethods[section]) {
                const QStringView methodName = MethodName(i);
                const auto known = FMethodNames.constFind({methodName});
                if (known != FMethodNames.cend() && known->Count > 1)
                    FOverloads[{methodName}].append({i, section});
            }
        }
    }
    const auto overloads = FOverloads.constFind({name});
    if (overloads == FOverloads.cend())
        return {};
    if (last)
        *last = overloads->constLast().Section;
    const auto found =
        std::ranges::find_if(*overloads, [&](const TSectionMethod& m) { return fits(m.Index); });
    return found == overloads->cend() ? TSectionMethod() : *found;
}

const TClassPlan::TMethodName* TClassPlan::UserMethod(const QString& name) const {
    const auto known = FMethodNames.constFind({name});
    return known == FMethodNames.cend() ? nullptr : &*known;
}

// A property's accessor is a method of its objects, a class property's a static class method.
bool TClassPlan::IsAccessorOfItsKind(const TPlannedProperty& p, const TMethodDeclaration& d) {
    return p.Entry->IsClassProperty ? d.IsClassMethod && d.Has(u"static") : !d.IsClassMethod;
}

// "function GetItems(Index: Integer): TObject".
bool TClassPlan::FitsAsGetter(const TPlannedProperty& p, qsizetype method) const {
    return HasGetterShape(p, method) &&
           SameType(Reading(method)->ResultType, p.Entry->DataType);
}

bool TClassPlan::HasGetterShape(const TPlannedProperty& p, qsizetype method) const {
    const std::optional<TMethodDeclaration>& d = Reading(method);
    return d && d->Kind == TMethodKind::Function && IsAccessorOfItsKind(p, *d) &&
           d->TypeParameters.isEmpty() && TakesIndexParameters(p, d->ParameterList(), 0);
}

// "procedure SetItems(Index: Integer; const Value: TObject)".
bool TClassPlan::FitsAsSetter(const TPlannedProperty& p, qsizetype method) const {
    return HasSetterShape(p, method) &&
           SameType(Reading(method)->ParameterList().last().Type, p.Entry->DataType);
}

bool TClassPlan::HasSetterShape(const TPlannedProperty& p, qsizetype method) const {
    const std::optional<TMethodDeclaration>& d = Reading(method);
    if (!d || d->Kind != TMethodKind::Procedure || !IsAccessorOfItsKind(p, *d) ||
        !d->TypeParameters.isEmpty())
        return false;
    const QList<TParameter> parameters = d->ParameterList();
    return !parameters.isEmpty() && TakesIndexParameters(p, parameters, 1);
}

// Whether the parameters are the property's index parameters, by type, and 'more' others.
bool TClassPlan::TakesIndexParameters(const TPlannedProperty& p,
                                      const QList<TParameter>& parameters, qsizetype more) {
    const QList<TParameter> index = FlatParameters(ReadParameterText(p.Plan.IndexParameters));
    if (parameters.size() != index.size() + more)
        return false;
    for (qsizetype i = 0; i < index.size(); ++i) {
        if (!SameType(parameters.at(i).Type, index.at(i).Type))
            return false;
    }
    return true;
}
