#include "generator/ClassPlan.h"

#include "entries/EntryReading.h"
#include "entries/EntryRules.h"
#include "entries/TypeKnowledge.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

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
    // Each property is planned from its entry alone.
    FProperties.reserve(properties.size());
    for (const TPropertyInfo& p : properties) {
        if (!IsDeclared(p.Visibility))
            continue;
        FProperties.append({&p, PlanProperty(p), p.ReadIdentifier, p.WriteIdentifier});
        TPlannedProperty& plan = FProperties.last();
        if (fieldNames)
            UseDeclaredFields(plan.Plan, *fieldNames);
        FDefaultIsMember = FDefaultIsMember || EqualsIgnoringCase(plan.Plan.BareName, u"Default");
    }
}

// Each section looks at its own properties only.
void TClassPlan::SortPropertiesIntoSections() {
    for (const TPlannedProperty& p : FProperties) {
        FSectionProperties[VisibilityValue(p.Entry->Visibility)].append(&p);
        FHasPublishedField =
            FHasPublishedField || (p.Entry->Visibility == TVisibility::vPublished && p.HasField());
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
    qsizetype declared = 0;
    for (qsizetype i = 0; i < methods.size(); ++i) {
        const TMethodReading& reading = ReadingOf(methods.at(i));
        FMethods.append({&reading.Declaration, &reading.Heading});
        const TVisibility visibility = methods.at(i).Visibility;
        if (!IsDeclared(visibility))
            continue;
        ++declared;
        FAngleInDeclarations = FAngleInDeclarations || reading.HasAngle;
        const QStringView name = reading.Heading ? reading.Heading->BareName() : QStringView();
        const int section = VisibilityValue(visibility);
        const bool isPublished = visibility == TVisibility::vPublished;
        FSectionMethods[section].append(i);
        FDefaultIsMember = FDefaultIsMember || EqualsIgnoringCase(name, u"Default");
        TMethodName& known = FMethodNames[TNameKey{name}];
        if (known.Count == 0) {
            known = {section, i, 1, isPublished ? 1 : 0};
        } else {
            known.FirstSection = qMin(known.FirstSection, section);
            ++known.Count;
            known.PublishedCount += isPublished ? 1 : 0;
            // Delphi publishes one method of a name at most (E2266).
            if (isPublished && known.PublishedCount == 2)
                FConflicts.append(u"Von überladenen Methoden darf nur eine published sein: "
                                  u"\"%1\"."_s.arg(name));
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

QStringView TClassPlan::MethodName(qsizetype i) const {
    const std::optional<TMethodDeclaration>& reading = Reading(i);
    return reading ? reading->BareName() : QStringView();
}

namespace {

// What tells overloads apart, as Delphi does: the name, the number of type parameters, and each
// parameter's modifier and type ("const" too: a real library declares "Decrement(QhExtra:
// Integer = 0)" beside "Decrement(const AValue: Integer)"); the parameters' names and default
// values and the result type do not.
QString OverloadKey(const TMethodDeclaration& d) {
    QString key = d.BareName().toString().toLower() + u'<' +
                  QString::number(d.TypeParameters.size()) + u">("_s;
    for (const TParameterGroup& group : d.Parameters) {
        const QString parameter = group.Modifier.toString().toLower() + u' ' +
                                  TypeIdentityKey(group.Type, d.TypeParameters) + u';';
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
        if (NamesGenericCollection(p.Entry->DataType) ||
            NamesGenericCollection(p.Plan.IndexParameters))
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
