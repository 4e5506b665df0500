// Add, the filters, Change and Delete, driven through the window's controls.
#include "FormFixture.h"

#include <QAccessible>

#include "entries/EntryRules.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

TPropertyInfo P(const QString& text, int v) {
    return *ParsePropertyEntry(text, static_cast<TVisibility>(v));
}
TMethodInfo M(const QString& text, int v) {
    return MakeMethodEntry(text, static_cast<TVisibility>(v));
}

} // namespace

class FormCommandsTest : public FormTest {
protected:
    QString FieldText(const char* name) { return Control<QLineEdit>(name)->text(); }

    int CheckedVisibility() {
        const auto radios = Control("GrpVisibility")->findChildren<QRadioButton*>();
        for (int i = 0; i < radios.size(); ++i) {
            if (radios.at(i)->isChecked())
                return i;
        }
        return -1;
    }

    void SetFilter(int index, bool checked) {
        Control<QListWidget>("GrpFilters")
            ->item(index)
            ->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }

    bool NoSelection() { return !HasSelection("LstProperties") && !HasSelection("LstMethods"); }
};

TEST_F(FormCommandsTest, addTakesBothFieldsWithTheSelectedVisibility) {
    Add(u"  Count :  Integer "_s, u" function Total: Integer "_s, 1);
    ASSERT_EQ(document.Properties().size(), 1);
    ASSERT_EQ(document.Methods().size(), 1);
    EXPECT_EQ(document.Properties().at(0), P(u"Count: Integer"_s, 1));
    EXPECT_EQ(document.Methods().at(0), M(u"function Total: Integer"_s, 1));
    EXPECT_EQ(FieldText("EdtPropName"), QString());
    EXPECT_EQ(FieldText("EdtMethodName"), QString());
    EXPECT_EQ(CheckedVisibility(), 1);
    EXPECT_EQ(Lines("LstProperties"),
              QStringList{u"[protected] property Count: Integer read FCount write SetCount;"_s});
    EXPECT_EQ(Lines("LstMethods"), QStringList{u"[protected] function Total: Integer"_s});
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

TEST_F(FormCommandsTest, addWithEmptyFieldsChangesNothing) {
    Add(u"  "_s, u"\t"_s);
    EXPECT_TRUE(document.Properties().isEmpty());
    EXPECT_TRUE(document.Methods().isEmpty());
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

TEST_F(FormCommandsTest, invalidPropertyTextIsReportedAndKeptWhileTheMethodIsAdded) {
    Add(u"Count Integer"_s, u"procedure Run"_s);
    EXPECT_EQ(dialogs.Messages,
              QStringList{u"Property-Format ungültig! Bitte \"Name: Typ\" verwenden."_s});
    EXPECT_TRUE(document.Properties().isEmpty());
    EXPECT_EQ(document.Methods().size(), 1);
    EXPECT_EQ(FieldText("EdtPropName"), u"Count Integer"_s);
    EXPECT_EQ(FieldText("EdtMethodName"), QString());

    // A clause that Delphi refuses is named below the message.
    dialogs.Messages.clear();
    Add(u"Caption: string default 'x'"_s, {});
    EXPECT_EQ(dialogs.Messages,
              QStringList{u"Property-Format ungültig! Bitte \"Name: Typ\" verwenden.\r\n"
                          u"\"default\" gibt es nur für ordinale Typen, kleine Mengen und Zeiger, "
                          u"nicht für \"string\"."_s});
    EXPECT_EQ(FieldText("EdtPropName"), u"Caption: string default 'x'"_s);
}

TEST_F(FormCommandsTest, invalidMethodTextIsReportedAndKeptWhileThePropertyIsAdded) {
    const QString methodMessage =
        u"Methoden-Format ungültig! Bitte \"procedure Name(Parameter);\" oder \"function Name: "
        u"Typ;\" verwenden."_s;
    Add(u"Count: Integer read FCount;"_s, u"procedure My Run;"_s);
    EXPECT_EQ(dialogs.Messages, QStringList{methodMessage});
    EXPECT_EQ(document.Properties(), TPropertyList{P(u"Count: Integer read FCount"_s, 2)});
    EXPECT_TRUE(document.Methods().isEmpty());
    EXPECT_EQ(FieldText("EdtPropName"), QString());
    EXPECT_EQ(FieldText("EdtMethodName"), u"procedure My Run;"_s);

    // Both refused: one message names both, and both texts stay.
    dialogs.Messages.clear();
    Add(u"1st: Integer"_s, u"Run;"_s);
    EXPECT_EQ(dialogs.Messages,
              QStringList{u"Property-Format ungültig! Bitte \"Name: Typ\" verwenden.\r\n"_s +
                          methodMessage});
    EXPECT_EQ(FieldText("EdtPropName"), u"1st: Integer"_s);
    EXPECT_EQ(FieldText("EdtMethodName"), u"Run;"_s);
    EXPECT_EQ(document.Properties().size(), 1);
    EXPECT_TRUE(document.Methods().isEmpty());

    // A slip that is clearly one thing is named below the message.
    dialogs.Messages.clear();
    Add({}, u"procedure Run(A: Integer, B: Integer);"_s);
    EXPECT_EQ(dialogs.Messages,
              QStringList{methodMessage + u"\r\nParameter werden mit \";\" getrennt."_s});
    EXPECT_EQ(FieldText("EdtMethodName"), u"procedure Run(A: Integer, B: Integer);"_s);
}

// Well-formed entries that cannot stand beside the others keep their texts, with the reason.
TEST_F(FormCommandsTest, entriesThatDoNotFitTheClassAreRefusedWithTheirReason) {
    Add(u"Count: Integer"_s, u"procedure Run;"_s, 3);
    Add(u"Caption: string read FCount"_s, u"procedure Run(A: Integer);"_s, 3);
    EXPECT_EQ(dialogs.Messages,
              QStringList{u"Property nicht hinzugefügt: \"FCount\" wird in der Klasse für "
                          u"verschiedene Typen gebraucht.\r\nMethode nicht hinzugefügt: Von "
                          u"überladenen Methoden darf nur eine published sein: \"Run\"."_s});
    EXPECT_EQ(FieldText("EdtPropName"), u"Caption: string read FCount"_s);
    EXPECT_EQ(FieldText("EdtMethodName"), u"procedure Run(A: Integer);"_s);
    EXPECT_EQ(document.Properties().size(), 1);
    EXPECT_EQ(document.Methods().size(), 1);
}

TEST_F(FormCommandsTest, filtersHideAndShowEntriesInTheirOldPlaces) {
    document.Replace(std::nullopt,
                     {P(u"A: Integer"_s, 2), P(u"B: Integer"_s, 0), P(u"C: Integer"_s, 2),
                      P(u"D: Integer"_s, 7)},
                     {M(u"constructor Create"_s, 2), M(u"procedure Run; inherited"_s, 0),
                      M(u"procedure X"_s, 200)});
    const QStringList allProperties = Lines("LstProperties");
    const QStringList allMethods = Lines("LstMethods");
    EXPECT_EQ(allProperties.size(), 3); // visibility 7 has no line
    EXPECT_EQ(allMethods.size(), 2);

    SetFilter(fiShowPublic, false);
    EXPECT_EQ(Lines("LstProperties"),
              QStringList{u"[private] property B: Integer read FB write SetB;"_s});
    EXPECT_EQ(Lines("LstMethods"), QStringList{u"[private] procedure Run; inherited"_s});
    SetFilter(fiShowPublic, true);
    EXPECT_EQ(Lines("LstProperties"), allProperties);

    SetFilter(fiConstructorsDestructors, false);
    EXPECT_EQ(Lines("LstMethods"), QStringList{u"[private] procedure Run; inherited"_s});
    SetFilter(fiConstructorsDestructors, true);
    SetFilter(fiInherited, false);
    EXPECT_EQ(Lines("LstMethods"), QStringList{u"[public] constructor Create"_s});
}

TEST_F(FormCommandsTest, filterListReactsToTheKeyboard) {
    document.Replace(std::nullopt, {P(u"A: Integer"_s, 0)}, {});
    auto* filters = Control<QListWidget>("GrpFilters");
    filters->setFocus();
    filters->setCurrentRow(fiShowPrivate);
    EXPECT_EQ(Lines("LstProperties").size(), 1);

    QTest::keyClick(filters, Qt::Key_Space);
    EXPECT_EQ(filters->item(fiShowPrivate)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(Lines("LstProperties").isEmpty());

    // A model change that was not yet shown appears when the current item moves.
    document.Replace(std::nullopt, {P(u"A: Integer"_s, 0), P(u"B: Integer"_s, 2)}, {});
    QTest::keyClick(filters, Qt::Key_Down);
    EXPECT_EQ(Lines("LstProperties").size(), 1);
}

TEST_F(FormCommandsTest, screenReadersReadEveryLineOfTheMemberLists) {
    Add(u"Count: Integer"_s, u"procedure Run"_s);
    Add(QString(), u"function Total: Integer"_s, 0);
    for (const char* name : {"LstProperties", "LstMethods"}) {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Control(name));
        ASSERT_NE(list, nullptr);
        QStringList read;
        for (int i = 0; i < list->childCount(); ++i)
            read.append(list->child(i)->text(QAccessible::Name));
        EXPECT_EQ(read, Lines(name)) << name;
    }
}

TEST_F(FormCommandsTest, changeAndDeleteActOnTheEntryBehindTheSelectedLine) {
    const TPropertyList properties = {P(u"A: Integer"_s, 2), P(u"A: string"_s, 1)};
    const TMethodList methods = {M(u"procedure Run"_s, 2)};

    // Two properties of the same name: the second line means the second entry.
    document.Replace(std::nullopt, properties, methods);
    SelectLine("LstProperties", 1);
    SelectLine("LstMethods", 0);
    Click("BtnChange");
    EXPECT_EQ(document.Properties(), TPropertyList{properties.at(0)});
    EXPECT_EQ(document.Methods(), methods); // the property list comes first
    EXPECT_EQ(FieldText("EdtPropName"), u"A: string"_s);
    EXPECT_EQ(CheckedVisibility(), 1);
    EXPECT_TRUE(NoSelection());
    // The next typing goes on after the entry's text.
    const auto* field = Control<QLineEdit>("EdtPropName");
    EXPECT_TRUE(field->hasFocus() || QApplication::focusWidget() == field);
    EXPECT_EQ(field->cursorPosition(), field->text().size());

    document.Replace(std::nullopt, properties, methods);
    SelectLine("LstProperties", 1);
    SelectLine("LstMethods", 0);
    Click("BtnDelete");
    EXPECT_EQ(document.Properties(), TPropertyList{properties.at(0)});
    EXPECT_EQ(document.Methods(), methods);
    EXPECT_TRUE(NoSelection());
}

TEST_F(FormCommandsTest, changeAndDeleteFindTheRightEntryBehindFilteredAndEmptyLines) {
    TMethodInfo empty = M(u"procedure Placeholder"_s, 2);
    empty.FullDeclaration.clear(); // possible only from a file: it would match every line
    const TMethodList methods = {M(u"procedure Hidden"_s, 0), empty, M(u"procedure Run"_s, 2),
                                 M(u"procedure Last"_s, 2)};
    document.Replace(std::nullopt, {}, methods);
    SetFilter(fiShowPrivate, false);
    ASSERT_EQ(Lines("LstMethods"), (QStringList{u"[public] "_s, u"[public] procedure Run"_s,
                                                u"[public] procedure Last"_s}));

    SelectLine("LstMethods", 1);
    Click("BtnChange");
    EXPECT_EQ(FieldText("EdtMethodName"), u"procedure Run"_s);
    EXPECT_EQ(document.Methods(), (TMethodList{methods.at(0), methods.at(1), methods.at(3)}));

    SelectLine("LstMethods", 1);
    Click("BtnDelete");
    EXPECT_EQ(document.Methods(), (TMethodList{methods.at(0), methods.at(1)}));
}

// What Change puts back is the property as declared, so that adding it again keeps its read and
// write clauses; only IsInherited is made anew.
TEST_F(FormCommandsTest, changedPropertyFromAFileIsAddedBackWithItsAccessors) {
    TPropertyInfo fromFile = P(u"Count: Integer"_s, 9);
    fromFile.ReadIdentifier = u"GetCount"_s;
    fromFile.WriteIdentifier = u"PutCount"_s;
    fromFile.IsInherited = true;
    TPropertyInfo shown = P(u"Count: Integer"_s, 0);
    shown.ReadIdentifier = u"FMyCount"_s;
    shown.IsInherited = true;
    document.Replace(std::nullopt, {fromFile, shown}, {});
    ASSERT_EQ(Lines("LstProperties").size(), 1);

    SelectLine("LstProperties", 0);
    Click("BtnChange");
    EXPECT_EQ(FieldText("EdtPropName"), u"Count: Integer read FMyCount write SetCount"_s);
    EXPECT_EQ(CheckedVisibility(), 0);
    Click("BtnUpdate");
    shown.IsInherited = false;
    EXPECT_EQ(document.Properties(), (TPropertyList{fromFile, shown}));
}

TEST_F(FormCommandsTest, withNoSelectedLineChangeAndDeleteDoNothing) {
    document.Replace(std::nullopt, {P(u"A: B"_s, 2)}, {M(u"procedure X"_s, 2)});
    Control<QLineEdit>("EdtPropName")->setText(u"kept"_s);
    Click("BtnChange");
    Click("BtnDelete");
    EXPECT_EQ(document.Properties().size(), 1);
    EXPECT_EQ(document.Methods().size(), 1);
    EXPECT_EQ(FieldText("EdtPropName"), u"kept"_s);
}

// A command runs within its click: one waiting in the event queue would run inside the next
// modal dialog and stack a second prompt on it.
TEST_F(FormCommandsTest, aClickRunsItsCommandAtOnce) {
    Control<QLineEdit>("EdtPropName")->setText(u"Count: Integer"_s);
    QTest::mouseClick(Control("BtnUpdate"), Qt::LeftButton);
    EXPECT_EQ(document.Properties().size(), 1);
}

TEST_F(FormCommandsTest, exitClosesTheWindowWithoutAMessage) {
    Add(u"A: B"_s, QString());
    Click("BtnExit"); // the question is answered "Ja"
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

// Typing in a member list selects the next line whose member's name begins with the letters
// typed, after the visibility every line begins with.
TEST_F(FormCommandsTest, typingInAListFindsTheMemberByItsName) {
    document.Replace(
        std::nullopt,
        {P(u"Alpha: Integer"_s, 2), P(u"Count: Integer"_s, 0), P(u"Cost: Currency"_s, 2)},
        {M(u"procedure Run"_s, 2), M(u"function Reset: Boolean"_s, 1)});
    auto* properties = Control<QListView>("LstProperties");
    properties->setFocus();
    QTest::keyClicks(properties, u"cos"_s);
    ASSERT_TRUE(properties->currentIndex().isValid());
    EXPECT_EQ(properties->currentIndex().row(), 2);
    EXPECT_TRUE(properties->selectionModel()->isSelected(properties->currentIndex()));

    auto* methods = Control<QListView>("LstMethods");
    methods->setFocus();
    QTest::keyClicks(methods, u"RE"_s);
    EXPECT_EQ(methods->currentIndex().row(), 1);
}
