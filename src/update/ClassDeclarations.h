// The declarations of a class that stand for its entries, and the fields and accessors that the
// generator declares for its properties: as the unit has them (old) and as the model wants them
// (new), each old one paired with the new one it becomes.
#pragma once

#include "entries/ClassEntries.h"
#include "generator/ClassPlan.h"
#include "pascal/ClassHeading.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <cstdint>
#include <optional>

enum class TDeclarationKind : std::uint8_t { Field, Method, Property };

// One declaration that stands for an entry, or that the generator writes for a property: as the
// unit has it (old) or as the model wants it (new).
struct TDeclaration {
    TDeclarationKind Kind = TDeclarationKind::Method;
    // A field that is a class variable, of a class property: "class var" stands before it.
    bool IsClassVar = false;
    // What pairs an old item with a new one: "f:fcount", "f:class fcount", "m:run(integer;)",
    // "p:count".
    QString Key;
    // A method's name in lower case, which pairs what the keys do not.
    QString Name;
    TVisibility Visibility = TVisibility::vPublic;
    bool IsEntry = false;
    // The declaration on one line as the generator writes it: for the new model, or for an old
    // entry as the unit gives it; empty for the old fields and accessors. Old: the member.
    QString Text;
    qsizetype Member = -1;
    // A method's declaration read; views into 'Declaration' or into the plan.
    QString Declaration;
    std::optional<TMethodDeclaration> Reading;
    // What writes its body: a method entry of the plan, or a property's accessor. An old field
    // names its property in 'Accessor' as well.
    qsizetype Method = -1;
    const TPlannedProperty* Accessor = nullptr;
    bool IsSetter = false;
    bool IsStored = false; // the method named after 'stored'
    qsizetype Counterpart = -1;
    // New: the item moves to another section. Its body stands in the unit already.
    bool Moves = false;
    bool HasBody = false;
    // New: the property that a field, an accessor or a property line stands for; a late one
    // goes after all sections, since its accessor is declared in a later one.
    const TPlannedProperty* Owner = nullptr;
    bool AfterAllSections = false;
    // Old: a field that the user declares, not as the generator writes one: alone or in a list
    // of 'ListSize' names ("FStart, FStop: Int64;"), of the type 'FieldType'. Such a field is
    // the field of a property that names it; it stays where the user has it, and is never
    // removed.
    bool IsUserField = false;
    qsizetype ListSize = 1;
    QString FieldName;
    QString FieldType;
    // New: a property's accessor that the unit declares as the user's method, removed from the
    // entries: it stays as the user wrote it, declaration and body, rather than be declared anew.
    bool KeepsUserDeclaration = false;
    // New: the declaration was rewritten at its place, or inserted.
    bool Changed = false;
    bool Inserted = false;
};

// Whether two pieces of code have the same tokens, blanks and comments left out, names and
// keywords in any letter case: declarations that read the same to the compiler.
bool SameTokens(QStringView a, QStringView b);

// "FCount: Integer;" -> "fcount".
QString FieldName(QStringView declaration);

// What pairs an old declaration with a new one, and an entry of the model with the unit's:
// "p:count" of a property's bare name, "f:fcount" and "f:class fcount" of a field's or a class
// variable's name, "m:procedure run(integer;)" and "m:class function make()" of a method (a
// function and a procedure of one signature are different methods).
QString PropertyKey(QStringView bareName);
QString FieldKey(QStringView name, bool isClassVar);
QString MethodKey(const TMethodDeclaration& d);

class TClassDeclarations {
public:
    TClassDeclarations(const TUnitSource& unit, qsizetype classIndex, const TClassHeading& heading,
                       const TPropertyList& properties, const TMethodList& methods);
    TClassDeclarations(const TClassDeclarations&) = delete;
    TClassDeclarations& operator=(const TClassDeclarations&) = delete;

    // The class as the unit holds it, and the plans of the old and the new class.
    const TClassEntries& OldEntries() const { return FOld; }
    const TClassPlan& OldPlan() const { return FOldPlan; }
    const TClassPlan& NewPlan() const { return FNewPlan; }
    // The method entries that the new plan holds.
    const TMethodList& Methods() const { return FMethods; }
    // Whether the class has published members, as the unit has it and as the model wants it.
    bool HadPublishedMembers() const { return FOldPlan.HasPublishedMembers(); }
    bool HasPublishedMembers() const { return FNewPlan.HasPublishedMembers(); }
    // Each with the index of its partner in the other list; -1 where it has none.
    QList<TDeclaration>& Old() { return FOldDeclarations; }
    QList<TDeclaration>& New() { return FNewDeclarations; }
    // Whether the model holds the property of 'key' ("p:lines") but the generator cannot write
    // it (an array property whose methods do not fit): its line in the unit stays as it is.
    bool LeavesOut(const QString& key) const { return FLeftOutProperties.contains(key); }
    // Whether the class declares a field of the name (lower case), in a conditional block too.
    bool DeclaresField(const QString& name) const { return FFieldNames.contains(name); }

private:
    // A method's reading of the declaration it holds.
    static void ReadDeclaration(TDeclaration& item);
    static void AddPlannedMethod(TDeclaration& item, const TClassPlan& plan, qsizetype i);
    static void SetReading(TDeclaration& item, std::optional<TMethodDeclaration> reading);
    template <typename TFill>
    void FillIn(const TClassPlan& plan, qsizetype count, TFill fill) const;
    void ReadOldDeclarations();
    void ReadOldMember(TDeclaration& item, const TPlannedProperty* owner) const;
    void ReadUserFields();
    void ReadNewDeclarations();
    static bool SameKind(const TDeclaration& a, const TDeclaration& b);
    bool Pairable(const TDeclaration& old, const TDeclaration& item) const;
    static bool IsUsersAccessor(const TDeclaration& old, const TDeclaration& item);
    void Pair();

    const TUnitSource& FUnit;
    const TUnitClass& FClass;
    // The names the class declares as fields, in lower case.
    const QSet<QString> FFieldNames;
    const TPropertyList& FProperties;
    const TMethodList& FMethods;
    const TClassEntries FOld;
    const TClassPlan FOldPlan;
    const TClassPlan FNewPlan;
    const TClassHeading& FHeading;
    QSet<QString> FLeftOutProperties;
    QList<TDeclaration> FOldDeclarations;
    QList<TDeclaration> FNewDeclarations;
};
