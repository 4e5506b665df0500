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
