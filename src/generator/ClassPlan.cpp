#include "generator/ClassPlan.h"

#include "generator/TypeKnowledge.h"
#include "model/EntryReading.h"
#include "model/EntryRules.h"
#include "model/ParallelBlocks.h"
#include "model/Prefetch.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A large class is planned in blocks of this many entries at least, each on a thread of its own.
constexpr qsizetype kPlannedPerBlock = 4096;

} // namespace

TClassPlan::TClassPlan(const TPropertyList& properties, const TMethodList& methods,
                       TPurpose purpose, TNewestEntry newest)
    : FNewest(newest), FFindingConflicts(purpose == TPurpose::FindingConflicts) {
    PlanProperties(properties, nullptr);
    ReadMethods(methods);
}

TClassPlan::TClassPlan(const TPropertyList& properties, const TMethodList& methods,
                       const QSet<QString>& fieldNames) {
    PlanProperties(properties, &fieldNames);
    ReadMethods(methods);
}

void TClassPlan::PlanProperties(const TPropertyList& properties, const QSet<QString>* fieldNames) {
    // Each property is planned from its entry alone, a large class's on several threads, each
    // into its place of the list.
    std::vector<qsizetype> place(std::size_t(properties.size()) + 1, 0);
    for (qsizetype i = 0; i < properties.size(); ++i)
        place[std::size_t(i) + 1] = place[std::size_t(i)] + (IsDeclared(properties[i].Visibility));
    FProperties.resize(place.back());
    TPlannedProperty* planned = FProperties.data();
    std::vector<char> namedDefault(std::size_t(properties.size()), false);
    ForEachBlock(properties.size(), kPlannedPerBlock, [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            if (i + kPrefetchDistance < end) {
                const TPropertyInfo& ahead = properties[i + kPrefetchDistance];
                PrefetchText(ahead.Name);
                PrefetchText(ahead.ReadIdentifier);
                PrefetchText(ahead.WriteIdentifier);
            }
            const TPropertyInfo& p = properties[i];
            if (!IsDeclared(p.Visibility))
                continue;
            TPlannedProperty& plan = planned[place[std::size_t(i)]];
            plan = {&p, PlanProperty(p), p.ReadIdentifier, p.WriteIdentifier};
            if (fieldNames)
                UseDeclaredFields(plan.Plan, *fieldNames);
            namedDefault[std::size_t(i)] = EqualsIgnoringCase(plan.Plan.BareName, u"Default");
        }
    });
    FDefaultIsMember = std::ranges::find(namedDefault, true) != namedDefault.cend();
}

// Each section looks at its own properties only.
void TClassPlan::SortPropertiesIntoSections() {
    for (const TPlannedProperty& p : FProperties) {
        FSectionProperties[VisibilityValue(p->Visibility)].append(&p);
        FHasPublishedField =
            FHasPublishedField || (p->Visibility == TVisibility::vPublished && p.HasField());
    }
}

// The declarations as the unit writes them, each read once, and what the bodies need to
// know of the other members: which accessors the user declares as methods, in which
// section, which names several methods share, and whether a member named Default hides the
// intrinsic.
void TClassPlan::ReadMethods(const TMethodList& methods) {
    FMethods.reserve(methods.size());
    FAccessorOf.resize(methods.size());
    FStoredOf.resize(methods.size());
    // What each method's reading gives, found on several threads for a large class: the
    // readings and their names lie scattered over the heap.
    struct TReadMethod {
        const TMethodReading* Reading = nullptr;
        QStringView Name;
        size_t Hash = 0;
        int PrefixKey = 0;
        bool NamedDefault = false;
    };
    std::vector<TReadMethod> read(std::size_t(methods.size()));
    ForEachBlock(methods.size(), kPlannedPerBlock, [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            TReadMethod& r = read[std::size_t(i)];
            r.Reading = &ReadingOf(methods.at(i));
            if (!IsDeclared(methods.at(i).Visibility))
                continue;
            r.Name = r.Reading->Heading ? r.Reading->Heading->BareName() : QStringView();
            r.Hash = FMethodNames.HashOf(r.Name);
            r.PrefixKey = TNamePrefixes::KeyOf(r.Name);
            r.NamedDefault = EqualsIgnoringCase(r.Name, u"Default");
        }
    });
    // The names are looked up in entry order, the slot of each asked for a few names ahead.
    FMethodNames.Reserve(methods.size());
    qsizetype declared = 0;
    for (qsizetype i = 0; i < methods.size(); ++i) {
        if (i + kPrefetchDistance < methods.size())
            FMethodNames.Prefetch(read[std::size_t(i + kPrefetchDistance)].Hash);
        const TReadMethod& r = read[std::size_t(i)];
        FMethods.append({&r.Reading->Declaration, &r.Reading->Heading});
        const TVisibility visibility = methods.at(i).Visibility;
        if (!IsDeclared(visibility))
            continue;
        ++declared;
        FAngleInDeclarations = FAngleInDeclarations || r.Reading->HasAngle;
        const int section = VisibilityValue(visibility);
        const bool isPublished = visibility == TVisibility::vPublished;
        FSectionMethods[section].append(i);
        FDefaultIsMember = FDefaultIsMember || r.NamedDefault;
        FMethodPrefixes.AddKey(r.PrefixKey);
        TMethodName& known = FMethodNames.Value(r.Name, r.Hash);
        if (known.Count == 0) {
            known = {section, i, 1, isPublished ? 1 : 0};
        } else {
            known.FirstSection = qMin(known.FirstSection, section);
            ++known.Count;
            known.PublishedCount += isPublished ? 1 : 0;
            // Delphi publishes one method of a name at most (E2266).
            if (isPublished && known.PublishedCount == 2)
                FConflicts.append(u"Von überladenen Methoden darf nur eine published sein: "
                                  u"\"%1\"."_s.arg(r.Name));
        }
    }
    ResolveAccessors();
    DeclareNames();
    if (FFindingConflicts) {
        FindNamesTakenTwice(methods);
        FindMembersNamedLikeTypes();
    }
    if (FMethodNames.size() < declared) {
        FindIdenticalOverloads(methods);
        AddMissingOverloads(methods);
    }
    // The keys look into the declarations, which may have changed.
    FMethodNames.clear();
}

void TClassPlan::PrefetchNames(const TPlannedProperty& p) {
    PrefetchText(p.Plan.ReadField);
    PrefetchText(p.Plan.WriteField);
    PrefetchText(p.Plan.Getter);
    PrefetchText(p.Plan.Setter);
}

QStringView TClassPlan::MethodName(qsizetype i) const {
    const std::optional<TMethodDeclaration>& reading = Reading(i);
    return reading ? reading->BareName() : QStringView();
}

// A user's method of an accessor's name is the accessor when its signature fits; otherwise
// it stays as typed and the property reads or writes its field instead. An array property
// has no field: the clause is left out. A field named like a method of the class is that
// method.
void TClassPlan::ResolveAccessors() {
    for (qsizetype i = 0; i < FProperties.size(); ++i) {
        if (i + kPrefetchDistance < FProperties.size())
            PrefetchNames(FProperties[i + kPrefetchDistance]);
        TPlannedProperty& p = FProperties[i];
        TPropertyPlan& plan = p.Plan;
        const auto field = [&plan] { return u"F"_s + plan.BareName.toString(); };
        QStringList unfit; // the user's methods of the accessors' names that do not fit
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
        QStringList mismatched; // those of them that are accessors of another type
        if (!plan.Getter.isEmpty()) {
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
                    mismatched.append(plan.Getter);
                unfit.append(plan.Getter);
                plan.Getter.clear();
                plan.ReadField = p.IsArray() ? QString() : field();
                p.ReadClause = plan.ReadField;
            } else {
                p.NeedsGetter = true;
            }
        }
        if (!plan.Setter.isEmpty()) {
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
                    mismatched.append(plan.Setter);
                unfit.append(plan.Setter);
                plan.Setter.clear();
                const bool hasField = !p.IsArray();
                p.WriteClause = hasField ? field() : QString();
                plan.WriteField = p.WriteClause;
            } else {
                p.NeedsSetter = true;
            }
        }
        // The user's method after "stored" stands above the property, as an accessor does.
        if (!plan.Stored.isEmpty()) {
            if (const TMethodName* user = UserMethod(plan.Stored)) {
                // Which of several the compiler takes it tells by their parameters: the
                // property stands below all of them.
                int last = 0;
                const TSectionMethod stored = UserMethodThat(
                    *user, plan.Stored, [](qsizetype) { return true; }, &last);
                p.UserAccessorSection = qMax(p.UserAccessorSection, last);
                if (stored.Index >= 0)
                    FStoredOf[stored.Index] = &p;
            } else {
                p.NeedsStored = true;
            }
        }
        // A property that reads and writes one field declares it once.
        if (EqualsIgnoringCase(plan.WriteField, plan.ReadField))
            plan.WriteField.clear();
        // A method that the clause names and that has an accessor's parameters is the user's
        // accessor: where its type is another (the property's type changed, say), the property
        // is not quietly moved to a field past the code the accessor holds. A method of another
        // shape is plainly none ("function SetName(...): TBuilder") and the field stands in
        // for it.
        if (FFindingConflicts && !p.IsArray() && !mismatched.isEmpty())
            FConflicts.append((mismatched.size() == 1
                                   ? u"Die Methode \"%1\" passt nicht zur Property \"%2\" "
                                     u"(Parameter oder Typ)."_s
                                   : u"Die Methoden \"%1\" passen nicht zur Property \"%2\" "
                                     u"(Parameter oder Typ)."_s)
                                  .arg(mismatched.join(u"\", \""_s), plan.BareName));
        // An array property has no field to fall back on: without a fitting method it could
        // not be declared at all, and would silently be missing from the unit.
        if (p.IsArray() && !unfit.isEmpty() && p.ReadClause.isEmpty() && p.WriteClause.isEmpty())
            FConflicts.append((unfit.size() == 1
                                   ? u"Die Methode \"%1\" passt nicht zur Property \"%2\" "
                                     u"(Parameter oder Typ); ohne sie lässt sich die Property "
                                     u"nicht deklarieren."_s
                                   : u"Die Methoden \"%1\" passen nicht zur Property \"%2\" "
                                     u"(Parameter oder Typ); ohne sie lässt sich die Property "
                                     u"nicht deklarieren."_s)
                                  .arg(unfit.join(u"\", \""_s), plan.BareName));
    }
    FOverloads.clear();
    SortPropertiesIntoSections();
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
                const TMethodName* known = FMethodNames.Value(methodName);
                if (known && known->Count > 1)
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
    if (!FMethodPrefixes.MayHold(name))
        return nullptr;
    return FMethodNames.Value(name);
}

// A property's accessor is a method of its objects, a class property's a static class method.
bool TClassPlan::IsAccessorOfItsKind(const TPlannedProperty& p, const TMethodDeclaration& d) {
    return p->IsClassProperty ? d.IsClassMethod && d.Has(u"static") : !d.IsClassMethod;
}

// "function GetItems(Index: Integer): TObject".
bool TClassPlan::FitsAsGetter(const TPlannedProperty& p, qsizetype method) const {
    return HasGetterShape(p, method) &&
           EqualsIgnoringCase(Reading(method)->ResultType, p->DataType);
}

bool TClassPlan::HasGetterShape(const TPlannedProperty& p, qsizetype method) const {
    const std::optional<TMethodDeclaration>& d = Reading(method);
    return d && d->Kind == TMethodKind::Function && IsAccessorOfItsKind(p, *d) &&
           d->TypeParameters.isEmpty() && TakesIndexParameters(p, d->ParameterList(), 0);
}

// "procedure SetItems(Index: Integer; const Value: TObject)".
bool TClassPlan::FitsAsSetter(const TPlannedProperty& p, qsizetype method) const {
    return HasSetterShape(p, method) &&
           EqualsIgnoringCase(Reading(method)->ParameterList().last().Type, p->DataType);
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
        if (!EqualsIgnoringCase(parameters.at(i).Type, index.at(i).Type))
            return false;
    }
    return true;
}

namespace {

// What tells overloads apart: the name and each parameter's modifier and type, in any letter
// case; the parameters' names and default values and the result type do not.
QString OverloadKey(const TMethodDeclaration& d) {
    QString key = d.BareName().toString().toLower() + u'(';
    for (const TParameterGroup& group : d.Parameters) {
        QString parameter = group.Modifier.toString().toLower() + u' ';
        for (const QChar c : group.Type) {
            if (!IsBlankChar(c))
                parameter.append(c.toLower());
        }
        parameter.append(u';');
        for (qsizetype i = 0; i < group.Names.size(); ++i)
            key.append(parameter);
    }
    return key;
}

} // namespace

// A declared method that takes part in overloading: a class constructor or destructor
// overloads nothing.
bool TClassPlan::Overloads(const TMethodList& methods, qsizetype i) const {
    const std::optional<TMethodDeclaration>& d = Reading(i);
    return IsDeclared(methods.at(i).Visibility) && d &&
           !(d->IsClassMethod &&
             (d->Kind == TMethodKind::Constructor || d->Kind == TMethodKind::Destructor));
}

void TClassPlan::FindIdenticalOverloads(const TMethodList& methods) {
    QSet<QString> keys;
    for (qsizetype i = 0; i < methods.size(); ++i) {
        if (!Overloads(methods, i))
            continue;
        const TMethodDeclaration& d = *Reading(i);
        const QString key = OverloadKey(d);
        if (keys.contains(key))
            FConflicts.append(
                u"\"%1\" ist schon mit denselben Parametertypen deklariert; "
                u"überladene Methoden brauchen verschiedene Parameter."_s.arg(d.BareName()));
        keys.insert(key);
    }
}

// Delphi wants "overload" on every method of a name that several share; Free Pascal's own
// mode does without, and many classes are written so. The entries keep what was typed. A class
// constructor or destructor overloads nothing: "class constructor Create" stands beside
// "constructor Create(...)" as it is, and takes no directive.
void TClassPlan::AddMissingOverloads(const TMethodList& methods) {
    QHash<TNameKey, int> sharing;
    for (qsizetype i = 0; i < methods.size(); ++i) {
        if (Overloads(methods, i))
            ++sharing[{Reading(i)->BareName()}];
    }
    // Where each goes; the declarations change only once all are found, since the names
    // look into them.
    QList<std::pair<qsizetype, qsizetype>> insertions;
    for (qsizetype i = 0; i < methods.size(); ++i) {
        if (!Overloads(methods, i))
            continue;
        const TMethodDeclaration& d = *Reading(i);
        if (!d.Has(u"overload") && sharing.value({d.BareName()}) >= 2)
            insertions.append({i, d.SignatureEnd});
    }
    for (const auto& [i, end] : insertions) {
        const QString& declaration = Declaration(i);
        TOverloaded& overloaded = FOverloaded.emplace_back();
        overloaded.Declaration = declaration.left(end) + u"; overload"_s + declaration.mid(end);
        overloaded.Reading = ReadMethodDeclaration(overloaded.Declaration);
        FMethods[i] = {&overloaded.Declaration, &overloaded.Reading};
    }
}

bool TClassPlan::HasPublishedMembers() const {
    const int published = VisibilityValue(TVisibility::vPublished);
    return !FSectionProperties[published].isEmpty() || !FSectionMethods[published].isEmpty();
}

bool TClassPlan::UsesGenericCollections(QStringView ancestry) const {
    if (NamesGenericCollection(ancestry))
        return true;
    for (const TPlannedProperty& p : FProperties) {
        if (NamesGenericCollection(p->DataType) || NamesGenericCollection(p.Plan.IndexParameters))
            return true;
    }
    if (!FAngleInDeclarations)
        return false;
    for (const QList<qsizetype>& section : FSectionMethods) {
        for (qsizetype i : section) {
            if (NamesGenericCollection(Declaration(i)))
                return true;
        }
    }
    return false;
}
