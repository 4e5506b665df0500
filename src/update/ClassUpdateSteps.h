// The steps of changing a class in its unit, shared by the files that hold them: the heading
// and comment (ClassUpdate.cpp), the declarations (ClassUpdateDeclarations.cpp), where new ones
// go in (ClassUpdateInsertions.cpp) and the bodies (ClassUpdateBodies.cpp). Only those include
// this.
#pragma once

#include "generator/ClassPlan.h"
#include "update/ClassDeclarations.h"
#include "update/ClassSections.h"
#include "update/ClassUpdate.h"
#include "update/MethodBodies.h"

#include <QHash>
#include <QSet>

#include <cstdint>
#include <optional>
#include <tuple>

class TClassUpdate {
public:
    TClassUpdate(const TUnitSource& unit, qsizetype classIndex, const TClassHeading& heading,
                 const TPropertyList& properties, const TMethodList& methods);

    // Every declaration is decided (kept, rewritten, moved or removed) before any body, whose
    // fate follows its declaration's; what is new goes in last.
    TClassChange Plan(const QString& description);

private:
    void CountMemberHomes();

    // The class line changes only where the prompt's heading differs from it.
    void Heading();

    // The comment above the class is the user's until the description changes.
    void Description(const QString& description);

    // Names what stands where new lines go after or before: a declaration's key, a section
    // word, a body's name, "end".
    void NameAnchors();

    // The generator's lines, written without indentation, in the class's own.
    QStringList Indented(QStringList lines) const;

    // Every old declaration that no new one stands for goes; one that changed is rewritten at
    // its place, or moved where its visibility changed. Properties are decided first: what the
    // generator writes for one follows it.
    void DecideOldDeclarations(QList<const TUnitMember*>& unusedFields,
                               QList<TDeclaration*>& fields);
    // What becomes of one: the new declaration it pairs with is marked as moving or changed.
    void DecideOldDeclaration(const TDeclaration& old);
    void Move(const TDeclaration& old, TDeclaration& item);
    qsizetype CommentsAbove(const TUnitMember& m) const;
    QStringView KeptAttributes(const TUnitMember& m, QString& text) const;
    // The decision as a step of the change.
    void PlanOldDeclaration(const TDeclaration& old);
    void MoveOrRewriteFields(const QList<TDeclaration*>& fields);
    void SplitFieldList(qsizetype member, const QList<const TDeclaration*>& changed);
    void RemoveUnusedFields(const QList<const TUnitMember*>& unusedFields);
    void InsertNewDeclarations();
    // A declaration's line as it goes in.
    struct TNewLine {
        QString Subject;
        QString Text;
        int Entries = 0;
    };
    // Where a new declaration goes: below a field, below a member, right above the property
    // that names it (in a section of its own, "InOwnSection"), in a new section of its
    // visibility, or in a section after all others.
    enum class TWhere : std::uint8_t { Field, Member, AboveProperty, InOwnSection, Section, Late };
    struct TInsertion {
        TDeclaration* Item = nullptr;
        TNewLine Line;
        TWhere Where = TWhere::Member;
        qsizetype At = 0;
    };
    QList<TInsertion> PlaceNewDeclarations();
    void AddAboveProperties(const QList<TInsertion>& insertions);
    // The place in the text, the turn of its kind, its anchor, whether it is a class variable
    // and its turn among the insertions.
    using TRank = std::tuple<qsizetype, int, qsizetype, int, qsizetype>;
    TRank RankOf(const TInsertion& x, qsizetype index) const;
    void KeepNamedMembersAbove(QList<TInsertion>& insertions);
    const TUnitMember& OldMember(const TDeclaration& item) const;
    void RefuseSecondField(const TDeclaration& item) const;
    // A section of its own for each visibility with lines, where the class's sections take it
    // or after all of them; whether the class had no body to take them.
    bool AddSections(const QList<QList<TNewLine>>& linesByVisibility, bool trailing);

    // Whether the member reads as the new declaration, or the entry it stands for is written as
    // before: an "overload" that the unit does without is not added to a declaration that
    // stays.
    bool IsUnchanged(const TDeclaration& old, const TDeclaration& item) const;

    // Whether an old declaration of the name (a method's, or another's key) goes: no new one
    // stands for it, and it does not stay with its property.
    bool OldOfNameGoes(const QString& name) const;

    // Whether the old property 'p' is in the model still, its declaration unchanged.
    bool StaysAsItWas(const TPlannedProperty* p) const;

    // What the generator wrote for a property that stays as it was stays too, declaration and
    // body, though the new plan does not write it (a method of its name may keep it from that).
    bool StaysWithItsProperty(const TDeclaration& old) const;
    static bool IsNewOrChanged(const TDeclaration* property);
    const TDeclaration* PropertyDeclaration(const TPlannedProperty* p) const;

    // A property whose accessor the user declares in a later section goes after all sections,
    // as the generator writes it: a new one, and one whose accessor is added, moved or stands
    // below it.
    void PlaceLateProperties();

    // The declaration of the property whose accessor 'item' is, where it stays in place in the
    // accessor's section.
    const TUnitMember* PropertyStayingAbove(const TDeclaration& item) const;

    // Each declared method keeps its body; a removed one's goes only while it is still what the
    // generator wrote. New methods get theirs after the class's last body.
    void Bodies();

    // A method whose code stands in a conditional block, one body per platform, say, cannot
    // change or go without changing each of them alike; rather than leave a unit that does not
    // compile, nothing is written.
    void RefuseConditionalBody(const TDeclaration& old) const;
    void AddStubs();
    bool RestoreKeptBody(const TDeclaration& item);
    QString Header(const TDeclaration& item) const;

    // Removes a body that is still what the generator wrote, and says so; keeps any other in a
    // block that the compiler skips.
    bool RemoveBody(const TMethodBody& body, const TDeclaration& old);
    // Where new bodies go: after the last body of the class that stays, or where the
    // implementation's declarations end when it has none.
    TPlannedEdit StubPlace(const QStringList& stub, const TDeclaration& item) const;
    bool Stays(const TMethodBody& body) const;
    qsizetype DeclaredAt(const TDeclaration& item) const;
    const TUnitRoutine* BodyOfMemberBefore(qsizetype at) const;
    const TUnitRoutine* ConditionalRoutineOf(const TUnitMember& member) const;
    qsizetype OutsideConditionals(qsizetype at) const;

    // The names of the fields (lower case) that the unit names outside what goes and outside
    // the fields themselves. The unit is read once, whatever the number of fields.
    QSet<QString> StillNamed(const QList<const TUnitMember*>& fields) const;

    // The body the generator wrote for an old item.
    QString Stub(const TDeclaration& old) const;

    const TUnitSource& FUnit;
    const TUnitClass& FClass;
    const TUnitLines FLines;
    TClassChange FChange;
    TClassDeclarations FDeclarations;
    const TClassEntries& FOld;
    const TClassHeading FOldHeading;
    const TClassPlan& FOldPlan;
    const TClassPlan& FNewPlan;
    const TClassHeading& FHeading;
    const TMethodList& FMethods;
    const TClassSections FSections;
    TClassBodies FBodies;
    // Where old text goes: removed or replaced declarations, removed or kept bodies.
    QList<std::pair<qsizetype, qsizetype>> FRemovedSpans;
    QSet<const TMethodBody*> FRemovedBodies;
    // The bodies of removed methods kept in the block the compiler skips, each with its marks.
    QList<std::pair<QString, QList<TPlannedEdit>>> FKeptBlocks;
    // The body each member's declaration keeps, where each new declaration goes in, and the
    // conditional blocks of the implementation section (found when first asked for).
    QHash<qsizetype, const TMethodBody*> FBodyOfMember;
    QHash<const TDeclaration*, qsizetype> FInsertedAt;
    mutable std::optional<QList<std::pair<qsizetype, qsizetype>>> FConditionalBlocks;
    QList<TDeclaration>& FOldDeclarations;
    QList<TDeclaration>& FNewDeclarations;
    // The new property item of each planned property, and its accessor items.
    QHash<const TPlannedProperty*, qsizetype> FPropertyDeclarations;
    QMultiHash<const TPlannedProperty*, qsizetype> FAccessorDeclarations;
    QMultiHash<const TPlannedProperty*, qsizetype> FFieldDeclarations;
    // Where the class keeps its own fields and accessors, and the fields that go.
    TMemberHomes FFieldHomes;
    TMemberHomes FAccessorHomes;
    QSet<QString> FRemovedFields;
    // The old items' method names and other keys, and the old property items by key.
    QMultiHash<QString, qsizetype> FOldNames;
    QHash<QString, qsizetype> FOldProperties;
};
