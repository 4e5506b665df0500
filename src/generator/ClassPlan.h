// What the unit declares for a class: each property with the fields and accessors it needs, each
// method's declaration as written, the section of each, and the members that cannot stand
// together. Writing a new unit and changing an existing one both work from it.
#pragma once

#include "entries/Entries.h"
#include "entries/PropertyPlan.h"
#include "pascal/MethodDeclaration.h"
#include "pascal/PascalSyntax.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

// A declared property with what the unit writes for it.
struct TPlannedProperty {
    const TPropertyInfo* Entry;
    TPropertyPlan Plan;
    // What the property line reads and writes: the entry's identifiers, or the field where the
    // user's method of an accessor's name cannot be the accessor.
    QString ReadClause;
    QString WriteClause;
    bool NeedsGetter = false;
    bool NeedsSetter = false;
    bool NeedsStored = false;
    // What the property declares: a field or accessor that several need is declared by the
    // first of them only.
    bool DeclaresReadField = false;
    bool DeclaresWriteField = false;
    bool DeclaresGetter = false;
    bool DeclaresSetter = false;
    bool DeclaresStored = false;
    // The last section in which the user declares one of its accessors; -1 when none.
    int UserAccessorSection = -1;

    bool IsArray() const { return !Plan.IndexParameters.isEmpty(); }
    bool HasField() const { return !Plan.ReadField.isEmpty() || !Plan.WriteField.isEmpty(); }
    // A property may name only a method declared above it. One whose accessor the user declares
    // in a later section follows all sections, in a repeated section of its own visibility.
    bool IsLate() const { return UserAccessorSection > VisibilityValue(Entry->Visibility); }
};

// The plan looks into the entry lists, which must outlive it.
class TClassPlan {
public:
    enum class TPurpose : std::uint8_t { Writing, FindingConflicts };

    TClassPlan(const TPropertyList& properties, const TMethodList& methods,
               TPurpose purpose = TPurpose::Writing, TNewestEntry newest = {});
    // For a class that a unit declares: 'fieldNames' (in lower case) are the names the unit
    // declares as fields of the class. An accessor clause that names one reads or writes that
    // field, whatever its prefix ("read emCount").
    TClassPlan(const TPropertyList& properties, const TMethodList& methods,
               const QSet<QString>& fieldNames);
    TClassPlan(const TClassPlan&) = delete;
    TClassPlan& operator=(const TClassPlan&) = delete;

    // The declared properties in entry order.
    const QList<TPlannedProperty>& Properties() const { return FProperties; }
    const QList<const TPlannedProperty*>& SectionProperties(TVisibility v) const {
        return FSectionProperties[VisibilityValue(v)];
    }
    // The indexes of the declared methods of a section, in entry order.
    const QList<qsizetype>& SectionMethods(TVisibility v) const {
        return FSectionMethods[VisibilityValue(v)];
    }
    // Method entry 'i''s declaration as the unit writes it ("overload" added where needed), and
    // as read; std::nullopt for a declaration that does not read.
    const QString& Declaration(qsizetype i) const { return *FMethods.at(i).Declaration; }
    qsizetype MethodCount() const { return FMethods.size(); }
    const std::optional<TMethodDeclaration>& Reading(qsizetype i) const {
        return *FMethods.at(i).Reading;
    }
    // The property whose accessor method entry 'i' is, where the user declares the accessor.
    const TPlannedProperty* AccessorOf(qsizetype i) const { return FAccessorOf.at(i); }
    // The property that names method entry 'i' after "stored", where the user declares it.
    const TPlannedProperty* StoredOf(qsizetype i) const { return FStoredOf.at(i); }
    // The property that names method entry 'i' in a clause: it must stand below the method.
    const TPlannedProperty* NamingProperty(qsizetype i) const {
        return FAccessorOf.at(i) ? FAccessorOf.at(i) : FStoredOf.at(i);
    }
    // Found only when planned for finding conflicts, which looks at more.
    const QStringList& Conflicts() const { return FConflicts; }
    // Whether a member named Default hides the intrinsic in the class's bodies.
    bool DefaultIsMember() const { return FDefaultIsMember; }
    // Whether a published property has a field; it stands in the private section.
    bool HasPublishedField() const { return FHasPublishedField; }
    bool HasPublishedMembers() const;
    bool UsesGenericCollections(QStringView ancestry) const;

private:
    // The declared methods by name, while they are read.
    struct TMethodName {
        int FirstSection = 0;
        qsizetype FirstIndex = 0;
        int Count = 0;
        int PublishedCount = 0;
    };
    // The fields and accessor methods that the unit declares for the properties: each name once
    // per class, whatever letter case, and in one form.
    struct TDeclaredName {
        enum class TKind : std::uint8_t { Field, Getter, Setter, Stored };
        TKind Kind = TKind::Field;
        const TPlannedProperty* Home = nullptr; // the property that declares it
    };

    void PlanProperties(const TPropertyList& properties, const QSet<QString>* fieldNames);
    void SortPropertiesIntoSections();
    void ReadMethods(const TMethodList& methods);
    QStringView MethodName(qsizetype i) const;
    void ResolveAccessors();
    // The user's methods of the accessors' names that do not fit the property, and those of
    // them that are accessors of another type.
    struct TUnfitAccessors {
        QStringList Names;
        QStringList Mismatched;
    };
    void ResolveGetter(TPlannedProperty& p, bool readsMethod, TUnfitAccessors& unfit);
    void ResolveSetter(TPlannedProperty& p, bool writesMethod, TUnfitAccessors& unfit);
    void ResolveStored(TPlannedProperty& p);
    void ReportUnfitAccessors(const TPlannedProperty& p, const TUnfitAccessors& unfit);
    void DeclareNames();
    using TSectionLists = std::array<QList<TPlannedProperty*>, MaxDeclaredVisibility + 1>;
    // A name a property needs for a field or an accessor, in the order the names are claimed.
    struct TNameClaim {
        const QString* Name;
        TDeclaredName::TKind Kind;
        TPlannedProperty* Property;
        bool TPlannedProperty::*Declares;
    };
    std::vector<TNameClaim> NameClaims(const TSectionLists& fieldsOf,
                                       const TSectionLists& accessorsOf);
    bool Claim(const TNameClaim& claim);
    static bool SameForm(TDeclaredName::TKind kind, const TPlannedProperty& a,
                         const TPlannedProperty& b);
    void FindNamesTakenTwice(const TMethodList& methods);
    void FindMembersNamedLikeTypes();
    const TMethodName* UserMethod(const QString& name) const;
    // A user's method of an accessor's name and the section it stands in.
    struct TSectionMethod {
        qsizetype Index = -1;
        int Section = 0;
    };
    // The first method of the name that 'fits', where several share it the first in the
    // order the unit declares them; Index -1 where none fits. 'last' gets the last section
    // that holds a method of the name.
    template <typename TFits>
    TSectionMethod UserMethodThat(const TMethodName& user, const QString& name, TFits fits,
                                  int* last = nullptr);
    bool FitsAsGetter(const TPlannedProperty& p, qsizetype method) const;
    bool FitsAsSetter(const TPlannedProperty& p, qsizetype method) const;
    // Whether a method has an accessor's kind and parameters, its type aside.
    bool HasGetterShape(const TPlannedProperty& p, qsizetype method) const;
    bool HasSetterShape(const TPlannedProperty& p, qsizetype method) const;
    static bool IsAccessorOfItsKind(const TPlannedProperty& p, const TMethodDeclaration& d);
    static bool TakesIndexParameters(const TPlannedProperty& p, const QList<TParameter>& parameters,
                                     qsizetype more);
    void AddMissingOverloads(const TMethodList& methods);
    // Methods of one name must differ in their parameters (Delphi's E2252).
    void FindIdenticalOverloads(const TMethodList& methods);
    bool Overloads(const TMethodList& methods, qsizetype i) const;

    QList<TPlannedProperty> FProperties;
    QList<const TPlannedProperty*> FSectionProperties[MaxDeclaredVisibility + 1];
    // Each method's declaration and its reading: the entry's own, which the plan only looks
    // at, or one with "overload" added, kept in FOverloaded.
    struct TMethodText {
        const QString* Declaration;
        const std::optional<TMethodDeclaration>* Reading;
    };
    struct TOverloaded {
        QString Declaration;
        std::optional<TMethodDeclaration> Reading;
    };
    QList<TMethodText> FMethods;
    std::deque<TOverloaded> FOverloaded;
    QList<const TPlannedProperty*> FAccessorOf;
    QList<const TPlannedProperty*> FStoredOf;
    QList<qsizetype> FSectionMethods[MaxDeclaredVisibility + 1];
    QHash<TNameKey, TMethodName> FMethodNames;
    QHash<TNameKey, TDeclaredName> FDeclaredNames;
    // The methods of each name that several share, in the order the unit declares them: made
    // the first time an accessor's name is one of them.
    QHash<TNameKey, QList<TSectionMethod>> FOverloads;
    QStringList FConflicts;
    TNewestEntry FNewest;
    bool FFindingConflicts = false;
    bool FAngleInDeclarations = false;
    bool FDefaultIsMember = false;
    bool FHasPublishedField = false;
};
