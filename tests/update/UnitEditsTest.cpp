// Edits in Quorbel change only their own lines of an existing unit: each case opens a class of
// a small unit, edits it as a user would, generates into the same file and compares the bytes.
#include "EntryShortcuts.h"
#include "PascalCompiler.h"
#include "QtPrinting.h"

#include "entries/ClassEntries.h"
#include "errors/QuorbelError.h"
#include "generator/UnitSource.h"
#include "pascal/ClassHeading.h"
#include "update/TextEdits.h"
#include "update/UnitUpdate.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace test_entries;

namespace {

struct TModel {
    TClassHeading Heading;
    QString Description;
    TPropertyList Properties;
    TMethodList Methods;

    qsizetype MethodIndex(QStringView start) const {
        for (qsizetype i = 0; i < Methods.size(); ++i) {
            if (Methods.at(i).FullDeclaration.startsWith(start))
                return i;
        }
        ADD_FAILURE() << "no method " << start.toString().toStdString();
        return 0;
    }
};

using TEdit = std::function<void(TModel&)>;

// The class 'className' of the unit as Load opens it: the class of that name and number of
// type parameters, whatever their constraints.
TModel Opened(QByteArrayView bytes, const QString& className) {
    const std::optional<TUnitSource> unit = ReadUnitSource(bytes);
    if (!unit)
        return {};
    const TClassHeading wanted = *ParseClassHeading(className, className.section(u'<', 0, 0));
    const auto parameterCount = [](const TClassHeading& h) {
        return h.TypeParameterNames.isEmpty() ? 0 : h.TypeParameterNames.count(u',') + 1;
    };
    for (qsizetype i = 0; i < unit->Classes.size(); ++i) {
        const TClassEntries entries = ClassEntriesOf(*unit, i);
        // The class keeps its name as the unit has it, "CustomCase" as well as "TCustomCase".
        const TClassHeading heading = *ParseClassHeading(entries.HeadingText, wanted.Name);
        if (heading.Name != wanted.Name || parameterCount(heading) != parameterCount(wanted))
            continue;
        return {heading, entries.Description, entries.Properties, entries.Methods};
    }
    return {wanted, {}, {}, {}};
}

TUnitUpdate Generated(QByteArrayView bytes, const QString& className, const TEdit& edit) {
    TModel model = Opened(bytes, className);
    edit(model);
    const std::optional<TUnitUpdate> update =
        UpdateUnit(bytes, model.Heading, model.Description, model.Properties, model.Methods);
    if (!update) {
        ADD_FAILURE() << "not read as a unit";
        return {};
    }
    return *update;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << path.toStdString();
    return file.readAll();
}

// What Free Pascal says of a unit's bytes in a file named as the unit; empty where it compiles.
std::string CompileErrors(const QByteArray& bytes, const QString& unitName) {
    QTemporaryDir dir;
    const QString path = dir.filePath(unitName + u".pas"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return "cannot write " + path.toStdString();
    file.write(bytes);
    file.close();
    return PascalCompileErrors(path, dir.path()).toStdString();
}

// An edit and texts that the unit holds after it.
struct TExpectedEdit {
    const char* Name;
    TEdit Edit;
    QList<QByteArray> Expected;
};

// Each edit made to 'unit' gives a unit that holds what it expects and stays as it is when
// generated again unchanged.
void ExpectEdits(const QByteArray& unit, const QString& className,
                 const QList<TExpectedEdit>& edits) {
    for (const TExpectedEdit& e : edits) {
        const TUnitUpdate update = Generated(unit, className, e.Edit);
        for (const QByteArray& expected : e.Expected)
            EXPECT_TRUE(update.Bytes.contains(expected)) << e.Name << "\n"
                                                         << update.Bytes.toStdString();
        EXPECT_EQ(Generated(update.Bytes, className, [](TModel&) {}).Bytes, update.Bytes) << e.Name;
    }
}

QByteArray Before(const char* name) {
    return ReadFile(QUORBEL_UPDATE_TEST_DIR "/before/"_L1 + QLatin1StringView(name) + u".pas"_s);
}

struct TEditCase {
    const char* Name; // the unit after the edit: after/<Name>.pas
    const char* Before;
    QString ClassName;
    TEdit Edit;
};

void Replace(TModel& m, QStringView start, const QString& declaration) {
    TMethodInfo& method = m.Methods[m.MethodIndex(start)];
    method = M(declaration, method.Visibility);
}

QList<TEditCase> EditCases() {
    return {
        {"AddMethod", "Shop", u"TCart"_s,
         [](TModel& m) {
             m.Methods.append(M(u"procedure Save(const FileName: string)"_s, vPublic));
         }},
        {"ChangeMethod", "Shop", u"TCart"_s,
         [](TModel& m) {
             Replace(m, u"function Total",
                     u"function Total(Tax: Double; Discount: Currency): Currency; virtual"_s);
         }},
        {"DeleteMethodAndProperty", "Shop", u"TCart"_s,
         [](TModel& m) {
             m.Methods.removeAt(m.MethodIndex(u"procedure Clear"));
             m.Properties.clear();
         }},
        {"MoveMethod", "Shop", u"TCart"_s,
         [](TModel& m) { m.Methods[m.MethodIndex(u"procedure Clear")].Visibility = vProtected; }},
        {"AddPublishedProperty", "Shop", u"TCart"_s,
         [](TModel& m) { m.Properties.append(P(u"Name: string"_s, vPublished)); }},
        // Properties with the clauses beside read and write, and an ancestor's properties
        // published again: they stay as they are, and new ones go in as declared.
        {"AddPropertiesWithClauses", "Panel", u"TPanel2"_s,
         [](TModel& m) {
             m.Properties.append(P(u"property Duplicates;"_s, vPublished));
             m.Properties.append(P(u"Count2: Integer stored False default 1"_s, vPublished));
             m.Properties.append(
                 P(u"Width: Integer index 2 read GetCoord write SetCoord nodefault"_s, vPublished));
         }},
        // The method after "stored" is declared and stubbed where the class lacks it; the
        // user's own stays as it is.
        {"AddStoredProperties", "Panel", u"TPanel2"_s,
         [](TModel& m) {
             m.Properties.append(P(u"Width2: Integer stored IsWidth2Stored"_s, vPublished));
             m.Properties.append(
                 P(u"Height2: Integer index 3 read GetCoord write SetCoord stored IsCoordStored"_s,
                   vPublished));
             m.Properties.append(P(u"Depth: Integer stored IsColorStored"_s, vPublished));
         }},
        {"ChangePropertyClauses", "Panel", u"TPanel2"_s,
         [](TModel& m) {
             for (TPropertyInfo& p : m.Properties) {
                 if (p.Name == u"Enabled")
                     p = P(u"Enabled: Boolean read FEnabled write SetEnabled nodefault"_s,
                           vPublished);
                 else if (p.Name == u"CaseSensitive")
                     p = P(u"property CaseSensitive;"_s, vPublished);
             }
             m.Properties.removeIf([](const TPropertyInfo& p) { return p.Name == u"OnChange"; });
         }},
        // {$M+} makes members before the first section word published: a section word keeps
        // them public.
        {"AddPublishedToClassWithoutSections", "Leading", u"TCounter"_s,
         [](TModel& m) { m.Properties.append(P(u"Total: Integer"_s, vPublished)); }},
        {"AddOverload", "Shop", u"TCart"_s,
         [](TModel& m) { m.Methods.append(M(u"procedure Clear(Keep: Boolean)"_s, vPublic)); }},
        // Each kind where the class keeps its own: a method below the section's methods and
        // above its properties, a property below its last one, and the new property's field
        // and setter in private, where the class keeps its fields and accessors.
        {"AddEachKindToItsPlace", "Shop", u"TCart"_s,
         [](TModel& m) {
             m.Methods.append(M(u"procedure Recalc"_s, vPrivate));
             m.Properties.append(P(u"Discount: Currency"_s, vPublic));
         }},
        {"ChangeDescription", "Shop", u"TCart"_s,
         [](TModel& m) { m.Description = u"Ein Warenkorb\r\nmit Rabatt."_s; }},
        // A comment keeps its form: "///" lines with their XML tags, braces, parentheses.
        {"ChangeXmlDocDescription", "Doc", u"TDoc"_s,
         [](TModel& m) {
             m.Description.replace(u"Ein Dokument."_s, u"Ein Dokument mit Seiten."_s);
         }},
        {"ChangeBraceDescription", "Shelf", u"TShelf"_s,
         [](TModel& m) { m.Description = u"TShelf holds books and shelves."_s; }},
        {"ChangeParenthesisDescription", "Doc", u"TPage"_s,
         [](TModel& m) { m.Description = u"Eine Seite\r\nmit Nummer."_s; }},
        {"AddClass", "Shop", u"TOrder"_s,
         [](TModel& m) {
             m.Heading = *ParseClassHeading(u"TOrder(TInterfacedObject)"_s);
             m.Properties.append(P(u"Cart: TCart"_s, vPublic));
             m.Methods.append(M(u"procedure Send"_s, vPublic));
         }},
        {"ChangeHeading", "Shop", u"TCart"_s,
         [](TModel& m) { m.Heading = *ParseClassHeading(u"TCart(TPersistent)"_s); }},
        {"AddToStrictClass", "Shelf", u"TShelf"_s,
         [](TModel& m) {
             m.Methods.append(M(u"procedure Sort"_s, vPrivate));
             m.Properties.append(P(u"Count: Integer"_s, vPublic));
         }},
        {"ChangeOverload", "Shelf", u"TShelf"_s,
         [](TModel& m) {
             Replace(m, u"procedure Add(const Title",
                     u"procedure Add(const Title: string; Copies: Integer = 1); overload"_s);
         }},
        {"DeleteDestructor", "Shelf", u"TShelf"_s,
         [](TModel& m) { m.Methods.removeAt(m.MethodIndex(u"destructor Destroy")); }},
        {"ExceptionGetsABody", "Shelf", u"EShelfFull"_s,
         [](TModel& m) {
             m.Methods.append(M(u"constructor CreateFull(Count: Integer)"_s, vPublic));
         }},
        // A property whose getter the user declares in a later section follows all sections:
        // the class without a body gets both, in sections of their own.
        {"ExceptionGetsALateProperty", "Shelf", u"EShelfFull"_s,
         [](TModel& m) {
             m.Methods.append(M(u"function GetLimit: Integer"_s, vPublic));
             m.Properties.append(P(u"Limit: Integer read GetLimit"_s, vProtected));
         }},
        {"ClassWithoutAncestor", "Shelf", u"TBook"_s,
         [](TModel& m) { m.Properties.append(P(u"Pages: Integer"_s, vPublic)); }},
        // A class constructor overloads nothing: the other methods stay as they are.
        {"DeleteClassConstructor", "Registry", u"TRegistry"_s,
         [](TModel& m) { m.Methods.removeAt(m.MethodIndex(u"class constructor Create")); }},
        // Fields after "public type" would be types: the new field goes to the next section.
        {"AddBesideNestedType", "Registry", u"TPool"_s,
         [](TModel& m) { m.Properties.append(P(u"Size: Integer"_s, vPublic)); }},
        // The comment after a moved declaration moves with it.
        {"MoveMethodWithComment", "Registry", u"TPool"_s,
         [](TModel& m) { m.Methods[m.MethodIndex(u"procedure Clear")].Visibility = vProtected; }},
        // The getter the property still names is the user's "GetCount: integer", letter case
        // aside: its code stays, with one declaration and one body.
        {"DeleteUserAccessor", "Registry", u"TCounter"_s,
         [](TModel& m) { m.Methods.removeAt(m.MethodIndex(u"function GetCount")); }},
        // The last members of both sections stand in {$IFDEF DEBUG}: what is new goes above.
        {"AddBesideConditionalMembers", "Probe", u"TProbe"_s,
         [](TModel& m) {
             m.Properties.append(P(u"Depth: Integer"_s, vPrivate));
             m.Methods.append(M(u"procedure Reset"_s, vPublic));
         }},
        // Bodies whose blocks begin in each branch of a conditional are read to their "end".
        {"ChangeBesideBranchedBodies", "Probe", u"TLog"_s,
         [](TModel& m) {
             Replace(m, u"procedure Flush", u"procedure Flush(Wait: Boolean)"_s);
             m.Methods.append(M(u"procedure Clear"_s, vPublic));
         }},
        // The class's public section is there only with WORKAROUND: what is new gets its own.
        {"AddBesideConditionalSection", "Probe", u"TCoder"_s,
         [](TModel& m) {
             m.Properties.append(P(u"Size: Integer"_s, vPublic));
             m.Methods.append(M(u"procedure Reset"_s, vPublic));
         }},
        // An accessor moved into its property's section goes above the property.
        {"MoveAccessorToItsProperty", "Registry", u"TCounter"_s,
         [](TModel& m) { m.Methods[m.MethodIndex(u"function GetCount")].Visibility = vPublic; }},
        // A read-only property of a field not named with F: the field the class declares is
        // that field, not a getter to be declared beside it.
        {"PublishPropertyOfPlainField", "Plain", u"TGauge"_s,
         [](TModel& m) {
             m.Properties[0].Visibility = vPublished;
             m.Properties[1].DataType = u"Int64"_s;
         }},
        // A moved property moves its own line: the accessors stay where they are, bodies and
        // all, and the property goes below them, after all sections.
        {"MovePropertyWithItsAccessors", "Level", u"TLevel"_s,
         [](TModel& m) { m.Properties[0].Visibility = vProtected; }},
        // {$M+} for the published property, {$M-} after the class: TTally's field stays public.
        {"PublishProperty", "Registry", u"TCounter"_s,
         [](TModel& m) { m.Properties[0].Visibility = vPublished; }},
        // A generic class beside a class of its name without type parameters: the entries use
        // the type parameters, the new bodies name the class with them, TCache stays as it is.
        {"AddToGenericClass", "Cache", u"TCache<TKey; TValue: class, constructor>"_s,
         [](TModel& m) {
             Replace(m, u"procedure Put",
                     u"procedure Put(const Key: TKey; const Value: TValue; Replace: Boolean)"_s);
             m.Methods.append(M(u"function Remove(const Key: TKey): TValue"_s, vPublic));
             m.Properties.append(P(u"Last: TValue"_s, vPublic));
         }},
        // Class properties: a class variable goes below the section's last field, class
        // variable, constant or nested type, each with its "class var"; an object's field goes
        // above the class variables.
        {"AddClassProperty", "Settings", u"TSettings"_s,
         [](TModel& m) {
             m.Properties.append(P(u"class property Language: string"_s, vPrivate));
             m.Properties.append(P(u"class property Version: Integer"_s, vPublic));
             m.Properties.append(P(u"Height: Integer"_s, vPrivate));
             m.Properties.append(P(u"Width: Integer"_s, vPublic));
         }},
        // A class variable that its block declares alone goes with its "class var"; one of
        // several leaves it to the others.
        {"DeleteClassProperties", "Settings", u"TSettings"_s,
         [](TModel& m) {
             m.Properties.removeIf(
                 [](const TPropertyInfo& p) { return p.Name == u"Style" || p.Name == u"Folder"; });
         }},
        // A property that implements an interface is read only and keeps its clause.
        {"ChangeImplementingProperty", "Adapter", u"TAdapter"_s,
         [](TModel& m) {
             m.Properties[0] = P(u"Runner: IRunner read GetRunner implements IRunner"_s, vPublic);
             m.Properties.append(P(u"Name: string"_s, vPublic));
         }},
        // A section that begins with class variables takes an object's field above them.
        {"AddFieldAboveClassVariables", "Counter", u"TCounter"_s,
         [](TModel& m) { m.Properties.append(P(u"Step: Integer"_s, vPublic)); }},
        // The field goes into the first section of its visibility, above the property that
        // names it, not into a later one of that visibility.
        {"AddFieldToTheFirstSection", "Pool", u"TPool"_s,
         [](TModel& m) { m.Properties.append(P(u"Size: Integer"_s, vPublished)); }},
        // A property made a class property: its field becomes a class variable.
        {"ChangeClassProperties", "Settings", u"TSettings"_s,
         [](TModel& m) {
             for (TPropertyInfo& p : m.Properties) {
                 if (p.Name == u"InstanceCount")
                     p.DataType = u"Int64"_s;
                 else if (p.Name == u"Title")
                     p.IsClassProperty = true;
             }
         }},
        // A class that keeps its fields and accessors private and its methods below its
        // properties: what is new goes where the class keeps its own, above the property
        // that names it.
        {"AddPropertyAboveMethods", "Stack", u"TStack"_s,
         [](TModel& m) { m.Properties.append(P(u"Top: Integer"_s, vPublic)); }},
        // A property over a field the class declares uses that field, alone or in a list.
        {"AddPropertyOverUserFields", "Stack", u"TStack"_s,
         [](TModel& m) {
             m.Properties.append(P(u"StartCount: Int64 read fStartCount"_s, vPublic));
             m.Properties.append(
                 P(u"Modified: Boolean read FHasChanged write FHasChanged"_s, vPublic));
         }},
        // A field in a list with another gets its new type on a line of its own.
        {"ChangeTypeOfListedField", "Stack", u"TStack"_s,
         [](TModel& m) {
             for (TPropertyInfo& p : m.Properties) {
                 if (p.Name == u"FlagDrop")
                     p.DataType = u"Integer"_s;
             }
         }},
        // A moved property moves its own line: the field stays where the user keeps it.
        {"MovePropertyOverUserField", "Stack", u"TStack"_s,
         [](TModel& m) {
             for (TPropertyInfo& p : m.Properties) {
                 if (p.Name == u"FlagDrop")
                     p.Visibility = vProtected;
             }
         }},
        // A moved method takes the comment lines directly above it along, XMLDoc and all.
        {"MoveMethodWithItsDocComment", "Stack", u"TStack"_s,
         [](TModel& m) {
             m.Methods[m.MethodIndex(u"procedure Push")].Visibility = vProtected;
             m.Methods[m.MethodIndex(u"function Pop")].Visibility = vProtected;
         }},
        // A method removed from the entries that a property still names is the property's
        // accessor as the user wrote it: declaration and body stay, nothing is declared anew.
        {"DeleteAccessorThePropertyNames", "Stack", u"TStack"_s,
         [](TModel& m) { m.Methods.removeAt(m.MethodIndex(u"function GetItem")); }},
        // A new body goes after the body of the member declared before it, a routine written
        // once per platform whole: never into one of its branches.
        {"AddBesidePlatformBodies", "Branches", u"TProbe"_s,
         [](TModel& m) { m.Properties.append(P(u"Name: string"_s, vPublic)); }},
        // A heading written once per branch: the members are the body's alone.
        {"AddToClassWithHeadingPerBranch", "Branches", u"TDual"_s,
         [](TModel& m) {
             EXPECT_EQ(m.Methods.size(), 1);
             m.Methods.append(M(u"procedure Stop"_s, vPublic));
         }},
        {"AddToClassWithoutBodies", "Branches", u"TEmpty"_s,
         [](TModel& m) { m.Methods.append(M(u"procedure Reset"_s, vPublic)); }},
        {"ChangeTypeParameters", "Cache", u"TCache<TKey; TValue: class, constructor>"_s,
         [](TModel& m) {
             m.Heading =
                 *ParseClassHeading(u"TCache<TKey: record; TValue: class, constructor>(TObject)"_s);
         }},
    };
}

} // namespace

namespace {

// The plan a line a step: "move-away m:procedure clear()",
// "insert p:count after m:procedure setcount(integer;) (1 entry)".
QByteArray PlanText(const TClassChange& change) {
    static const char* const kDecisions[] = {"rename",           "new-type-parameters",
                                             "new-ancestry",     "new-comment",
                                             "type-information", "keep",
                                             "replace",          "move-away",
                                             "remove",           "insert",
                                             "new-section",      "keep-body",
                                             "remove-body",      "new-header",
                                             "add-stub",         "restore-body",
                                             "add-class"};
    static_assert(std::size(kDecisions) == static_cast<std::size_t>(TDecision::AddClass) + 1);
    QByteArray text;
    for (const TChangeStep& step : change.Steps()) {
        text += kDecisions[static_cast<int>(step.Decision)];
        if (!step.Subject.isEmpty())
            text += ' ' + step.Subject.toUtf8();
        if (!step.Anchor.isEmpty())
            text += ' ' + step.Anchor.toUtf8();
        if (step.Entries > 0)
            text += " (" + QByteArray::number(step.Entries) +
                    (step.Entries == 1 ? " entry)" : " entries)");
        text += '\n';
    }
    return text;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

} // namespace

// Each case's unit byte for byte (after/), and the plan that made it (plans/): what was kept,
// rewritten, moved, removed and inserted, in the order it was decided.
TEST(UnitEdits, eachEditChangesOnlyItsOwnLines) {
    for (const TEditCase& c : EditCases()) {
        const TUnitUpdate update = Generated(Before(c.Before), c.ClassName, c.Edit);
        const QString afterPath =
            QUORBEL_UPDATE_TEST_DIR "/after/"_L1 + QLatin1StringView(c.Name) + u".pas"_s;
        const QString planPath =
            QUORBEL_UPDATE_TEST_DIR "/plans/"_L1 + QLatin1StringView(c.Name) + u".txt"_s;
        if (qEnvironmentVariableIsSet("QUORBEL_UPDATE_GOLDENS")) {
            WriteFile(afterPath, update.Bytes);
            WriteFile(planPath, PlanText(update.Change));
            continue;
        }
        EXPECT_EQ(update.Bytes.toStdString(), ReadFile(afterPath).toStdString()) << c.Name;
        EXPECT_EQ(PlanText(update.Change).toStdString(), ReadFile(planPath).toStdString())
            << c.Name;
        // Opened again and generated unchanged, the unit stays as it is now: nothing new went
        // where the next reading does not find it.
        EXPECT_EQ(Generated(update.Bytes, c.ClassName, [](TModel&) {}).Bytes.toStdString(),
                  update.Bytes.toStdString())
            << c.Name << ", generated again";
    }
}

namespace {

// The unit in another encoding and with other line ends.
QByteArray Encoded(const QByteArray& utf8, const char* encoding, const char* lineEnd) {
    QString text = QString::fromUtf8(utf8);
    text.replace(u"\n"_s, QString::fromLatin1(lineEnd));
    const QByteArrayView name(encoding);
    if (name == "UTF-8")
        return text.toUtf8();
    if (name == "UTF-8 BOM")
        return "\xEF\xBB\xBF" + text.toUtf8();
    if (name == "UTF-16LE")
        return "\xFF\xFE" +
               QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QStringEncoder encoder(QStringEncoder::Latin1);
    return encoder(text); // the fixture's non-ASCII letters are the same in Windows-1252
}

} // namespace

// The fixture and the expected unit, in each encoding and with each line end: an edit writes
// the file's own.
TEST(UnitEdits, encodingAndLineEndsStayTheFilesOwn) {
    const TEditCase c = EditCases().at(0);
    const QByteArray before = Before(c.Before);
    const QByteArray after =
        ReadFile(QUORBEL_UPDATE_TEST_DIR "/after/"_L1 + QLatin1StringView(c.Name) + u".pas"_s);
    for (const char* encoding : {"UTF-8", "UTF-8 BOM", "UTF-16LE", "Windows-1252"}) {
        for (const char* lineEnd : {"\n", "\r\n"}) {
            const TUnitUpdate update =
                Generated(Encoded(before, encoding, lineEnd), c.ClassName, c.Edit);
            EXPECT_TRUE(update.Bytes == Encoded(after, encoding, lineEnd))
                << encoding << " " << (lineEnd[0] == '\n' ? "LF" : "CR LF");
        }
    }
}

// A character that Windows-1252 cannot hold refuses the edit, naming it; nothing is written.
TEST(UnitEdits, aCharacterTheEncodingCannotHoldIsRefused) {
    const QByteArray before = Encoded(Before("Shop"), "Windows-1252", "\r\n");
    TModel model = Opened(before, u"TCart"_s);
    model.Description = u"Preise in €, Rabatte in Ω"_s;
    try {
        UpdateUnit(before, model.Heading, model.Description, model.Properties, model.Methods);
        ADD_FAILURE() << "no refusal";
    } catch (const TQuorbelError& error) {
        EXPECT_EQ(error.Message(), u"Das Zeichen \"Ω\" (U+03A9) lässt sich in der Kodierung der "
                                   u"Unit (Windows-1252) nicht speichern. Die Unit wurde nicht "
                                   u"geändert."_s);
    }
}

// A body still as the generator wrote it goes with its method; the unit is as before the
// method was added.
TEST(UnitEdits, aGeneratedBodyGoesWithItsMethod) {
    const QByteArray added = ReadFile(QUORBEL_UPDATE_TEST_DIR "/after/AddMethod.pas"_L1);
    const TUnitUpdate update = Generated(
        added, u"TCart"_s, [](TModel& m) { m.Methods.removeAt(m.MethodIndex(u"procedure Save")); });
    EXPECT_EQ(update.Bytes.toStdString(), Before("Shop").toStdString());
    EXPECT_EQ(update.Counts.Removed, 1);
    EXPECT_TRUE(update.Counts.KeptBodies.isEmpty());
}

// What the reader cannot read whole is no unit to change.
TEST(UnitEdits, whatIsNoCompleteUnitIsNotChanged) {
    for (const QByteArray& bytes :
         {QByteArray("Einkaufsliste"), QByteArray("unit A;\ninterface\ntype\n  TA = class\n"),
          QByteArray("unit A;\ninterface\nimplementation\n"), QByteArray("\xEF\xBB\xBF\xFF")}) {
        EXPECT_FALSE(UpdateUnit(bytes, *ParseClassHeading(u"TA"_s), {}, {}, {}).has_value())
            << bytes.toStdString();
    }
}

// A class declared in two conditional branches: the one opened is the one changed, found by
// its name and ancestry. Its bodies serve both: a change that adds or removes one, or gives one
// another heading, is refused, naming the class, and nothing is written.
TEST(UnitEdits, ofClassesOfOneNameTheOneWithTheHeadingsAncestryChanges) {
    const QByteArray before = Before("Variants");
    const std::optional<TUnitSource> unit = ReadUnitSource(before);
    ASSERT_TRUE(unit.has_value());
    const QString refusal =
        u"Die Klasse \"TCache\" ist in der Unit mehrfach deklariert, in bedingten Blöcken "
        u"({$IFDEF ...}); ihre Methodenrümpfe gelten für jede Fassung, und Quorbel kann nicht "
        u"alle Fassungen gleich ändern. Die Unit wurde nicht geändert; bitte die Methoden dieser "
        u"Klasse in der Unit von Hand hinzufügen, ändern oder entfernen, oder die Änderung "
        u"zurücknehmen."_s;
    for (qsizetype i = 0; i < unit->Classes.size(); ++i) {
        if (unit->Classes.at(i).Name != u"TCache"_s)
            continue;
        const TClassEntries entries = ClassEntriesOf(*unit, i);
        const TClassHeading heading = *ParseClassHeading(entries.HeadingText);
        const std::optional<TUnitUpdate> unchanged =
            UpdateUnit(before, heading, entries.Description, entries.Properties, entries.Methods);
        ASSERT_TRUE(unchanged.has_value());
        EXPECT_EQ(unchanged->Bytes.toStdString(), before.toStdString())
            << entries.HeadingText.toStdString();

        // Moved to another section: the branch opened changes, no body does.
        TMethodList moved = entries.Methods;
        moved.last().Visibility = vProtected;
        const QString movedUnit = QString::fromUtf8(
            UpdateUnit(before, heading, entries.Description, entries.Properties, moved)->Bytes);
        EXPECT_TRUE(movedUnit.contains(u"  protected\n    "_s + moved.last().FullDeclaration))
            << movedUnit.toStdString();

        const QList<std::pair<const char*, TMethodList>> refused = {
            {"added", entries.Methods + TMethodList{M(u"procedure Compact"_s, vPublic)}},
            {"removed", entries.Methods.sliced(1)},
            {"heading", [&entries] {
                 TMethodList methods = entries.Methods;
                 methods.first() = M(u"function Clear: Boolean"_s, vPublic);
                 return methods;
             }()}};
        for (const auto& [what, methods] : refused) {
            try {
                UpdateUnit(before, heading, entries.Description, entries.Properties, methods);
                ADD_FAILURE() << what << ": no refusal";
            } catch (const TQuorbelError& error) {
                EXPECT_EQ(error.Message(), refusal) << what;
            }
        }
    }
}

// A method with one body per platform changes or goes only by hand: Quorbel would leave the
// other bodies as they were. Nothing is written; moving it changes no body and is done.
TEST(UnitEdits, aMethodWithConditionalBodiesIsNotChangedNorRemoved) {
    const QByteArray before = Before("Probe");
    const QString refusal =
        u"Die Methode \"TShell.Open\" hat Code in einem bedingten Block ({$IFDEF ...}), den "
        u"Quorbel nicht mit ändern kann. Die Unit wurde nicht geändert; bitte die Methode in der "
        u"Unit von Hand ändern oder die Änderung zurücknehmen."_s;
    const QList<std::pair<const char*, TEdit>> refused = {
        {"parameters",
         [](TModel& m) {
             Replace(m, u"procedure Open", u"procedure Open(const Path: string; Wait: Boolean)"_s);
         }},
        {"delete", [](TModel& m) { m.Methods.removeAt(m.MethodIndex(u"procedure Open")); }},
    };
    for (const auto& [what, edit] : refused) {
        TModel model = Opened(before, u"TShell"_s);
        edit(model);
        try {
            UpdateUnit(before, model.Heading, model.Description, model.Properties, model.Methods);
            ADD_FAILURE() << what << ": no refusal";
        } catch (const TQuorbelError& error) {
            EXPECT_EQ(error.Message(), refusal) << what;
        }
    }
    const TUnitUpdate moved = Generated(before, u"TShell"_s, [](TModel& m) {
        m.Methods[m.MethodIndex(u"procedure Open")].Visibility = vProtected;
    });
    EXPECT_EQ(moved.Counts.Changed, 1);
}

// Every unit of the table compiles, before and after its edit.
TEST(UnitEdits, theUnitsCompileBeforeAndAfter) {
    if (!PascalCompilerAvailable())
        GTEST_SKIP() << "no Pascal compiler in this build";
    QStringList units;
    for (const char* folder : {"/before", "/after"}) {
        const QDir dir(QUORBEL_UPDATE_TEST_DIR ""_L1 + QLatin1StringView(folder));
        for (const QString& name : dir.entryList({u"*.pas"_s}, QDir::Files))
            units.append(dir.filePath(name));
    }
    ASSERT_GE(units.size(), EditCases().size() + 2);
    for (const QString& path : std::as_const(units)) {
        // Each unit alone, in a file named as the unit.
        QTemporaryDir dir;
        const QByteArray bytes = ReadFile(path);
        const std::optional<TUnitSource> unit = ReadUnitSource(bytes);
        ASSERT_TRUE(unit.has_value()) << path.toStdString();
        const QString copy = dir.filePath(unit->Name + u".pas"_s);
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_EQ(PascalCompileErrors(copy, dir.path()).toStdString(), "") << path.toStdString();
    }
}

// A wrong plan never reaches the file: an edit that overlaps one made before is refused as it
// is made. Insertions at either end of a replaced text, and several at one place, are no
// overlap.
TEST(UnitEdits, anOverlappingEditIsRefusedWhenItIsMade) {
    const std::optional<TUnitText> source = TUnitText::Decode("0123456789");
    ASSERT_TRUE(source);
    struct TCase {
        qsizetype Begin;
        qsizetype End;
        bool Refused;
    };
    // Against a replacement of 3 to 6 and an insertion at 8.
    const TCase cases[] = {
        {3, 3, false}, {6, 6, false}, {0, 3, false}, {6, 8, false}, {8, 8, false},
        {8, 9, false}, {4, 4, true},  {5, 5, true},  {2, 4, true},  {5, 7, true},
        {3, 6, true},  {0, 10, true}, {7, 9, true},  {4, 5, true},
    };
    for (const TCase& c : cases) {
        TTextEdits edits(*source);
        edits.Replace(3, 6, u"x"_s);
        edits.Replace(8, 8, u"y"_s);
        if (c.Refused)
            EXPECT_THROW(edits.Replace(c.Begin, c.End, u"z"_s), TQuorbelError)
                << c.Begin << "-" << c.End;
        else
            EXPECT_NO_THROW(edits.Replace(c.Begin, c.End, u"z"_s)) << c.Begin << "-" << c.End;
    }
}

// A class that declares a property twice (letter case aside) does not compile, and which of the
// two a change means cannot be told: Generate refuses, and says which.
TEST(UnitEdits, aClassThatDeclaresAPropertyTwiceIsNotChanged) {
    const QByteArray unit = "unit Twice;\r\ninterface\r\ntype\r\n  TTwice = class\r\n"
                            "  public\r\n    property Count: Integer read FCount;\r\n"
                            "  published\r\n    property count: Integer read FCount;\r\n"
                            "  end;\r\nimplementation\r\nend.\r\n";
    const TModel model = Opened(unit, u"TTwice"_s);
    ASSERT_EQ(model.Properties.size(), 2);
    try {
        UpdateUnit(unit, model.Heading, model.Description, model.Properties, model.Methods);
        ADD_FAILURE() << "taken";
    } catch (const TQuorbelError& error) {
        EXPECT_EQ(error.Message(),
                  u"Die Klasse \"TTwice\" deklariert die Property \"count\" mehrfach; so lässt "
                  u"sich die Unit nicht übersetzen. Die Unit wurde nicht geändert; bitte eine der "
                  u"Properties umbenennen oder entfernen."_s);
    }
}

// A class Delphi compiles is taken as it is: accessors whose types are the property's by
// Delphi's type identity, overloads told apart by type parameters or modifiers, default
// properties told apart by their index types (Free Pascal allows one: not compiled), fields
// and accessors kept private. Opened, it meets no conflict, and generated unchanged, twice, its
// unit stays byte for byte.
TEST(UnitEdits, aClassDelphiCompilesIsTakenAsItIs) {
    const QByteArray decrement =
        "unit Counter2;\n\ninterface\n\ntype\n  TTally = class(TObject)\n  public\n"
        "    function Decrement(QhExtra: Integer = 0): Integer; overload;\n"
        "    function Decrement(const AValue: Integer): Integer; overload;\n  end;\n\n"
        "implementation\n\nfunction TTally.Decrement(QhExtra: Integer): Integer;\nbegin\n"
        "  Result := QhExtra;\nend;\n\nfunction TTally.Decrement(const AValue: Integer): "
        "Integer;\nbegin\n  Result := -AValue;\nend;\n\nend.\n";
    const QByteArray lookup =
        "unit Lookup;\n\ninterface\n\ntype\n  TLookup = class(TObject)\n  private\n"
        "    function GetItem(Index: Integer): string;\n"
        "    function GetByName(const Name: string): string;\n  public\n"
        "    property Items[Index: Integer]: string read GetItem; default;\n"
        "    property ByName[const Name: string]: string read GetByName; default;\n  end;\n\n"
        "implementation\n\nfunction TLookup.GetItem(Index: Integer): string;\nbegin\n"
        "  Result := '';\nend;\n\nfunction TLookup.GetByName(const Name: string): string;\n"
        "begin\n  Result := Name;\nend;\n\nend.\n";
    const std::pair<QByteArray, QString> classes[] = {
        {Before("Identity"), u"TScript"_s},
        {Before("Stack"), u"TStack"_s},
        {decrement, u"TTally"_s},
        {lookup, u"TLookup"_s},
    };
    for (const auto& [bytes, className] : classes) {
        const TModel model = Opened(bytes, className);
        EXPECT_EQ(MemberConflicts(model.Properties, model.Methods), QStringList())
            << className.toStdString();
        const TUnitUpdate once = Generated(bytes, className, [](TModel&) {});
        EXPECT_EQ(once.Bytes.toStdString(), bytes.toStdString()) << className.toStdString();
        EXPECT_EQ(Generated(once.Bytes, className, [](TModel&) {}).Bytes.toStdString(),
                  bytes.toStdString())
            << className.toStdString();
    }
}

// A default property added beside one of other index types is declared with its own accessor;
// one of the same index types is refused with its conflict.
TEST(UnitEdits, aDefaultPropertyOfOtherIndexTypesIsAdded) {
    const QByteArray unit =
        "unit Lookup;\n\ninterface\n\ntype\n  TLookup = class(TObject)\n  private\n"
        "    function GetItem(Index: Integer): string;\n  public\n"
        "    property Items[Index: Integer]: string read GetItem; default;\n  end;\n\n"
        "implementation\n\nfunction TLookup.GetItem(Index: Integer): string;\nbegin\n"
        "  Result := '';\nend;\n\nend.\n";
    const TUnitUpdate added = Generated(unit, u"TLookup"_s, [](TModel& m) {
        m.Properties.append(P(u"Cells[X, Y: Integer]: string read GetCell; default"_s, vPublic));
    });
    const QString after = QString::fromUtf8(added.Bytes);
    EXPECT_TRUE(
        after.contains(u"    property Items[Index: Integer]: string read GetItem; default;\n"
                       u"    property Cells[X, Y: Integer] : string read GetCell; default;"_s))
        << after.toStdString();
    EXPECT_TRUE(after.contains(u"function GetCell(X, Y: Integer): string;"_s))
        << after.toStdString();
    EXPECT_EQ(Generated(added.Bytes, u"TLookup"_s, [](TModel&) {}).Bytes, added.Bytes);
    TModel model = Opened(unit, u"TLookup"_s);
    model.Properties.append(P(u"Rows[Row: Longint]: string read GetItem; default"_s, vPublic));
    EXPECT_TRUE(MemberConflicts(model.Properties, model.Methods)
                    .value(0)
                    .startsWith(u"Die Klasse hat schon eine Standard-Property mit denselben "
                                u"Index-Typen (Items[Index: Integer]"_s));
}

// A method removed with code of the user's keeps it in the block the compiler skips; added
// again, under its heading, it gets that code back, and the block is gone.
TEST(UnitEdits, aMethodAddedAgainGetsItsCodeBack) {
    const QByteArray before = Before("Shop");
    const TUnitUpdate removed = Generated(before, u"TCart"_s, [](TModel& m) {
        m.Methods.removeAt(m.MethodIndex(u"procedure Clear"));
    });
    ASSERT_TRUE(removed.Bytes.contains("{$IFDEF QUORBEL_ENTFERNTE_METHODE}"));
    const TUnitUpdate back = Generated(removed.Bytes, u"TCart"_s, [](TModel& m) {
        m.Methods.append(M(u"procedure Clear"_s, vPublic));
    });
    const QString after = QString::fromUtf8(back.Bytes);
    EXPECT_FALSE(after.contains(u"QUORBEL_ENTFERNTE_METHODE"_s)) << after.toStdString();
    EXPECT_FALSE(after.contains(u"Aus der Klasse entfernt"_s)) << after.toStdString();
    EXPECT_EQ(after.count(u"procedure TCart.Clear;"_s), 1) << after.toStdString();
    EXPECT_TRUE(after.contains(u"procedure TCart.Clear;\nbegin\n  FCount := 0;\nend;"_s))
        << after.toStdString();
    EXPECT_EQ(after.count(u"    procedure Clear;"_s), 1);
    if (PascalCompilerAvailable()) {
        EXPECT_EQ(CompileErrors(back.Bytes, u"Shop"_s), "");
    }
}

// Attributes on lines of their own above a declaration stay byte for byte, above it, when the
// member moves, when its declaration changes, and when a field's type changes, in a list too.
// (Free Pascal 3.2 has no attributes: not compiled.)
TEST(UnitEdits, attributesOnTheirOwnLinesStayWithTheirMember) {
    const QByteArray unit =
        "unit Suite;\r\n\r\ninterface\r\n\r\ntype\r\n  TSuite = class(TObject)\r\n"
        "  private\r\n    [Weak]\r\n    FOwner: TObject;\r\n    [Weak] FLeft, FRight: TObject;\r\n"
        "  public\r\n    [Test]\r\n    procedure Run;\r\n    [TestCase('A', '1,2')]\r\n"
        "    [TestCase('B', '3,4')]\r\n    procedure Add(const A,\r\n      B: Integer);\r\n"
        "    [JSONName('owner')]\r\n    property Owner: TObject read FOwner write FOwner;\r\n"
        "    property Left: TObject read FLeft;\r\n  end;\r\n\r\nimplementation\r\n\r\n"
        "procedure TSuite.Run;\r\nbegin\r\nend;\r\n\r\n"
        "procedure TSuite.Add(const A, B: Integer);\r\nbegin\r\nend;\r\n\r\nend.\r\n";
    const TModel opened = Opened(unit, u"TSuite"_s);
    ASSERT_EQ(opened.Methods.size(), 2);
    EXPECT_EQ(
        opened.Methods.at(1).FullDeclaration,
        u"[TestCase('A', '1,2')] [TestCase('B', '3,4')] procedure Add(const A, B: Integer)"_s);
    ASSERT_EQ(opened.Properties.size(), 2);
    EXPECT_EQ(opened.Properties.at(0).Attributes, u"[JSONName('owner')]"_s);
    EXPECT_EQ(Generated(unit, u"TSuite"_s, [](TModel&) {}).Bytes, unit);
    const auto changeAdd = [](TModel& m, TVisibility v) {
        m.Methods[1] =
            M(QString(m.Methods.at(1).FullDeclaration).replace(u"B: Integer"_s, u"B, C: Integer"_s),
              v);
    };
    ExpectEdits(
        unit, u"TSuite"_s,
        {
            {"move",
             [](TModel& m) { m.Methods[0].Visibility = vProtected; },
             {"  protected\r\n    [Test]\r\n    procedure Run;\r\n  public\r\n"
              "    [TestCase('A', '1,2')]\r\n"}},
            {"change",
             [&](TModel& m) { changeAdd(m, vPublic); },
             {"    [TestCase('A', '1,2')]\r\n    [TestCase('B', '3,4')]\r\n"
              "    procedure Add(const A, B, C: Integer);\r\n"}},
            {"move and change",
             [&](TModel& m) { changeAdd(m, vProtected); },
             {"  protected\r\n    [TestCase('A', '1,2')]\r\n    [TestCase('B', '3,4')]\r\n"
              "    procedure Add(const A, B, C: Integer);\r\n  public\r\n"}},
            {"field type",
             [](TModel& m) { m.Properties[0].DataType = u"TPersistent"_s; },
             {"    [Weak]\r\n    FOwner: TPersistent;\r\n",
              "    [JSONName('owner')]\r\n    property Owner : TPersistent read FOwner write "
              "FOwner;"}},
            {"property moved",
             [](TModel& m) { m.Properties[0].Visibility = vPublished; },
             {"  published\r\n    [JSONName('owner')]\r\n    property Owner : TObject read FOwner "
              "write FOwner;\r\n"}},
            {"property added",
             [](TModel& m) {
                 m.Properties.append(P(u"[JSONName('n'), Stored] Name: string"_s, vPublic));
             },
             {"    [JSONName('n'), Stored] property Name : string read FName write SetName;\r\n"}},
            {"listed field type",
             [](TModel& m) { m.Properties[1].DataType = u"TPersistent"_s; },
             {"    [Weak] FRight: TObject;\r\n    [Weak] FLeft: TPersistent;\r\n"}},
        });
}

// Delphi overloads a default property by its index types under one name, each read through
// an overload of the user's: taken as it is, changed and added to like any other.
TEST(UnitEdits, aDefaultPropertyOverloadedUnderOneNameIsTaken) {
    const QByteArray unit =
        "unit Twice;\r\ninterface\r\ntype\r\n  TEnum = (Flarp);\r\n  TBar = class\r\n"
        "  private\r\n    function GetBaz(S: string): string; overload;\r\n"
        "    function GetBaz(E: TEnum): TEnum; overload;\r\n  public\r\n"
        "    property Baz[S: string]: string read GetBaz; default;\r\n"
        "    property Baz[E: TEnum]: TEnum read GetBaz; default;\r\n  end;\r\n"
        "implementation\r\n\r\nfunction TBar.GetBaz(S: string): string;\r\nbegin\r\n"
        "  Result := S;\r\nend;\r\n\r\nfunction TBar.GetBaz(E: TEnum): TEnum;\r\nbegin\r\n"
        "  Result := E;\r\nend;\r\n\r\nend.\r\n";
    const TModel opened = Opened(unit, u"TBar"_s);
    ASSERT_EQ(opened.Properties.size(), 2);
    EXPECT_EQ(MemberConflicts(opened.Properties, opened.Methods), QStringList());
    EXPECT_EQ(Generated(unit, u"TBar"_s, [](TModel&) {}).Bytes, unit);
    ExpectEdits(unit, u"TBar"_s,
                {
                    {"second moved",
                     [](TModel& m) { m.Properties[1].Visibility = vProtected; },
                     {"  protected\r\n    property Baz[E: TEnum] : TEnum read GetBaz; default;\r\n"
                      "  public\r\n    property Baz[S: string]: string read GetBaz; default;\r\n"
                      "  end;"}},
                    {"third added",
                     [](TModel& m) {
                         m.Properties.append(
                             P(u"Baz[I: Integer]: string read GetBazAt; default"_s, vPublic));
                     },
                     {"    property Baz[E: TEnum]: TEnum read GetBaz; default;\r\n"
                      "    property Baz[I: Integer] : string read GetBazAt; default;\r\n"}},
                    {"first removed",
                     [](TModel& m) { m.Properties.removeFirst(); },
                     {"  public\r\n    property Baz[E: TEnum]: TEnum read GetBaz; default;\r\n"
                      "  end;"}},
                });
    // One of the same index types is the same property twice.
    TModel twice = opened;
    twice.Properties.append(
        P(u"Baz[T: System.UnicodeString]: string read GetBaz; default"_s, vPublic));
    EXPECT_TRUE(MemberConflicts(twice.Properties, twice.Methods)
                    .value(0)
                    .startsWith(u"Die Klasse hat schon eine Standard-Property mit denselben "
                                u"Index-Typen (Baz[S: string]"_s));
}

// An abstract method that a property names, removed from the entries, stays the property's
// accessor as the user declared it: abstract, without a body, and the unit compiles.
TEST(UnitEdits, anAbstractAccessorRemovedStaysWithoutABody) {
    const QByteArray unit =
        "unit Attrs;\r\n\r\ninterface\r\n\r\ntype\r\n  TCaseInfo = record\r\n"
        "    Name: string;\r\n  end;\r\n\r\n"
        "  CustomCase = class abstract(TObject)\r\n  protected\r\n"
        "    function GetCaseInfo : TCaseInfo; virtual; abstract;\r\n  public\r\n"
        "    property CaseInfo : TCaseInfo read GetCaseInfo;\r\n  end;\r\n\r\n"
        "implementation\r\n\r\nend.\r\n";
    const TUnitUpdate removed = Generated(unit, u"CustomCase"_s, [](TModel& m) {
        ASSERT_EQ(m.Methods.size(), 1);
        m.Methods.clear();
    });
    EXPECT_EQ(removed.Bytes, unit);
    if (PascalCompilerAvailable()) {
        EXPECT_EQ(CompileErrors(removed.Bytes, u"Attrs"_s), "");
    }
}
