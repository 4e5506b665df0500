// "Laden..." with a Delphi unit: the class chosen from it replaces the entries, and its heading
// becomes the preset of the next Generate.
#include "FormFixture.h"

#include "entries/EntryRules.h"
#include "ui/ChoiceDialog.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Presses the form's Load button with scripted answers, then checks what reached the entry lists,
// the message box and the preset of the next Generate. The fixture writes a unit into a temporary
// folder, queues its path and, where wanted, the index of a class, and clicks; the load takes
// those answers in order. Requests and messages pile up over a whole test, so a test clears the
// ones it wants to compare afresh. Two tests do without the fixture and send keys and mouse clicks
// to a real TChoiceDialog.
const QString kTwoClasses = u"unit Shop;\r\n"
                            "interface\r\n"
                            "type\r\n"
                            "  { Takes orders. }\r\n"
                            "  TOrderService = class(TInterfacedObject, IOrderService)\r\n"
                            "  private\r\n"
                            "    FCount: Integer;\r\n"
                            "    FLog: TStrings;\r\n"
                            "  public\r\n"
                            "    procedure Place(const ANumber: string);\r\n"
                            "    property Count: Integer read FCount;\r\n"
                            "  end;\r\n"
                            "  EOrderError = class(Exception);\r\n"
                            "implementation\r\n"
                            "end.\r\n"_s;

} // namespace

// Starts each test from a document with known content, so that a load that replaced it can be told
// from one that left it alone.
class FormUnitLoadTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its folder.
        ASSERT_TRUE(dir.isValid());
        // The description is "vorher", with one public property and no methods. The parsed entry
        // is dereferenced unchecked, so the literal has to stay a valid property.
        document.Replace(u"vorher"_s,
                         {*ParsePropertyEntry(u"Old: Integer"_s, TVisibility::vPublic)}, {});
    }

    // Writes the bytes as they are: without QIODevice::Text there is no line-end translation, so
    // CRLF and a byte order mark reach the loader unchanged on every platform. The file is closed
    // when 'file' goes out of scope, before the caller can load it. A second call with the same
    // name overwrites the first file. The open is checked with EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Both answers must be queued before the click, which runs the load. Without 'choice' the
    // answer queue stays as it is; when empty, it answers a question about the class with
    // "cancelled". A choice queued for a load that asks nothing would be left for a later one.
    void Load(const QString& path, std::optional<qsizetype> choice = std::nullopt) {
        dialogs.OpenAnswers.enqueue(path);
        if (choice)
            dialogs.ChoiceAnswers.enqueue(choice);
        Click("BtnLoad");
    }

    // The preset that Generate offers; the prompt is cancelled.
    QString GeneratePreset() {
        // Drops earlier prompts, so that the first request recorded is the one from this Generate.
        dialogs.InputRequests.clear();
        dialogs.InputAnswers.enqueue(u""_s);
        form->BtnSaveClick();
        // A Generate that never prompts gives a null string, so the caller's comparison fails
        // instead of reading past the end of an empty list.
        return dialogs.InputRequests.isEmpty() ? QString() : dialogs.InputRequests.at(0).preset;
    }

    QTemporaryDir dir;
};

TEST_F(FormUnitLoadTest, theChosenClassReplacesTheEntriesAndPresetsTheNextGenerate) {
    Load(Write(u"Shop.pas"_s, kTwoClasses.toUtf8()), 0);

    ASSERT_EQ(dialogs.ChoiceRequests.size(), 1);
    EXPECT_EQ(dialogs.ChoiceRequests.at(0).caption, u"Klasse wählen"_s);
    // Each choice is the class heading as the unit has it, without the closing semicolon, in
    // source order; the index queued above counts in this list.
    EXPECT_EQ(dialogs.ChoiceRequests.at(0).choices,
              (QStringList{u"TOrderService = class(TInterfacedObject, IOrderService)"_s,
                           u"EOrderError = class(Exception)"_s}));
    EXPECT_EQ(Lines("LstProperties"),
              QStringList{u"[public] property Count: Integer read FCount;"_s});
    // A method entry is listed without its final semicolon, while a property entry keeps it.
    EXPECT_EQ(Lines("LstMethods"),
              QStringList{u"[public] procedure Place(const ANumber: string)"_s});
    EXPECT_EQ(Control<QPlainTextEdit>("MemDescription")->toPlainText(), u"Takes orders."_s);
    // FLog is named as left out, but FCount is not: the loaded property Count reads it.
    EXPECT_EQ(dialogs.Messages,
              QStringList{u"Klasse \"TOrderService\" aus \"Shop.pas\" geladen: 1 Eigenschaften, "
                          u"1 Methoden.\r\n\r\nNicht übernommen (bleiben in der Unit "
                          u"unverändert):\r\n- FLog: TStrings;"_s});
    EXPECT_EQ(GeneratePreset(), u"TOrderService(TInterfacedObject, IOrderService)"_s);

    // A project file presets the heading it was generated with.
    document.Replace(u"Zählt."_s, {}, {});
    // Generate asks for the heading first and then for the file, each from its own queue. Saving
    // Foo.pas also leaves the project file Foo.qbp beside it, which is what gets loaded next.
    dialogs.InputAnswers.enqueue(u"TFoo"_s);
    dialogs.SaveAnswers.enqueue(dir.filePath(u"Foo.pas"_s));
    form->BtnSaveClick();
    Load(dir.filePath(u"Foo.qbp"_s));
    // The heading was entered as "TFoo" alone; it comes back with TComponent as its ancestor.
    EXPECT_EQ(GeneratePreset(), u"TFoo(TComponent)"_s);
}

TEST_F(FormUnitLoadTest, aLibraryStyleUnitOpensWithTheChosenClassWhole) {
    // QUORBEL_UNIT_TEST_DIR has to be a string literal, because it is joined to the path at
    // compile time. Index 2 counts from zero: EOrderError is 0, TOrder is 1, TOrderService is 2.
    Load(QStringLiteral(QUORBEL_UNIT_TEST_DIR "/units/OrderServices.pas"), 2);
    ASSERT_EQ(dialogs.ChoiceRequests.size(), 1);
    EXPECT_EQ(dialogs.ChoiceRequests.at(0).choices,
              (QStringList{u"EOrderError = class(Exception)"_s, u"TOrder = class(TPersistent)"_s,
                           u"TOrderService = class(TInterfacedObject, IOrderService)"_s,
                           u"TNumberBook = class(TObject)"_s}));
    EXPECT_EQ(Lines("LstProperties"),
              QStringList{u"[public] property OnChange: TOrderEvent read FOnChange write "
                          u"FOnChange;"_s});
    // Directives such as virtual, override and static stay in the entry. Constructor, destructor
    // and class function count as methods: two protected and five public ones make the seven in
    // the message below.
    EXPECT_EQ(Lines("LstMethods"),
              (QStringList{u"[protected] function Count: Integer"_s,
                           u"[protected] procedure Changed(Order: TOrder); virtual"_s,
                           u"[public] constructor Create(const APrefix: string = Prefix)"_s,
                           u"[public] destructor Destroy; override"_s,
                           u"[public] function Find(const ANumber: string; out AOrder: TOrder): "
                           u"Boolean"_s,
                           u"[public] function Place(AOrder: TOrder): string"_s,
                           u"[public] class function Instances: Integer; static"_s}));
    // The nested type and the constant are named along with the fields. FOnChange is missing from
    // the list because the property OnChange reads and writes it.
    EXPECT_EQ(dialogs.Messages,
              QStringList{u"Klasse \"TOrderService\" aus \"OrderServices.pas\" geladen: "
                          u"1 Eigenschaften, 7 Methoden.\r\n\r\nNicht übernommen (bleiben in "
                          u"der Unit unverändert):\r\n- TNumbers = TDictionary<string, TOrder>;"
                          u"\r\n- Prefix = 'ORD-';\r\n- FInstances: Integer;\r\n- FOrders: "
                          u"TNumbers;"_s});
    EXPECT_EQ(GeneratePreset(), u"TOrderService(TInterfacedObject, IOrderService)"_s);
}

TEST_F(FormUnitLoadTest, oneClassLoadsWithoutAChoiceAndAnyNameThatBeginsLikeAUnitIsOne) {
    // The file opens with a byte order mark and a comment, so the word "unit" is not its first
    // text.
    const QByteArray unit = "\xEF\xBB\xBF{ a unit }\r\nunit Single;\r\ninterface\r\ntype\r\n"
                            "  TSingle = class procedure Run; end;\r\nimplementation\r\nend.\r\n";
    for (const QString& name : {u"Single.PAS"_s, u"Single.txt"_s, u"Single"_s}) {
        dialogs.Messages.clear();
        // Empties the lists between rounds; otherwise the entries of the previous name would
        // satisfy the checks even if this load did nothing.
        document.Replace(u"vorher"_s, {}, {});
        Load(Write(name, unit));
        EXPECT_TRUE(dialogs.ChoiceRequests.isEmpty());
        // The class has no visibility section, and its method is taken as public.
        EXPECT_EQ(Lines("LstMethods"), QStringList{u"[public] procedure Run"_s})
            << name.toStdString();
        // The comment stands before the unit, not before the class, so it does not become the
        // description.
        EXPECT_EQ(document.Description(), QString());
        // With no member left out, the message ends after the counts and has no "Nicht übernommen"
        // part.
        EXPECT_EQ(dialogs.Messages,
                  QStringList{u"Klasse \"TSingle\" aus \"%1\" geladen: 0 Eigenschaften, "
                              u"1 Methoden."_s.arg(name)});
        // A class read from a unit without an ancestor presets TObject, unlike the TComponent that
        // a generated "TFoo" gets.
        EXPECT_EQ(GeneratePreset(), u"TSingle(TObject)"_s);
    }
}

// Only the beginning of a file is read to see whether it is a unit; a character that the end
// of that beginning cuts in two makes no difference.
TEST_F(FormUnitLoadTest, aCharacterCutWhereTheLookAtTheBeginningEndsChangesNothing) {
    // The look ends after a whole "ä", or inside one.
    for (const QByteArray& opening : {"{"_ba, "{x"_ba}) {
        document.Replace(u"vorher"_s, {}, {});
        // "ä" takes two bytes in UTF-8, so the comment holds 80000 bytes of them. The extra "x"
        // shifts each one by a single byte: a limit at a fixed byte within the run falls between
        // two characters in one round and inside a character in the other.
        const QByteArray comment = opening + QString(40000, u'ä').toUtf8() + "}";
        // A hex escape takes in every hex digit after it. Here "u" follows \xBF and ends it; a
        // text beginning with a letter from a to f would need a split literal.
        Load(Write(u"Lang.txt"_s, "\xEF\xBB\xBFunit Lang;\r\ninterface\r\n" + comment +
                                      "\r\ntype\r\n  TLang = class procedure Run; end;\r\n"
                                      "implementation\r\nend.\r\n"));
        EXPECT_EQ(Lines("LstMethods"), QStringList{u"[public] procedure Run"_s})
            << opening.toStdString();
    }
}

TEST_F(FormUnitLoadTest, nothingChangesWithoutAClassToTake) {
    const QStringList before = Lines("LstProperties");
    // In "Kaputt.pas" the byte 0xFF can occur nowhere in valid UTF-8. In "OhneEnde.pas" the class
    // is never closed, and the position given is where the reader meets "implementation": the
    // sixth line, first column.
    const QList<std::tuple<QString, QByteArray, QString>> cases = {
        {u"Leer.pas"_s, "unit Leer; interface const X = 1; implementation end.",
         u"Die Unit \"Leer.pas\" enthält keine Klasse. Quorbel öffnet Projektdateien (.qbp) und "
         u"Delphi-Units mit Klassen; es wurde nichts geändert."_s},
        {u"Programm.pas"_s, "program P; begin end.",
         u"Die Datei \"Programm.pas\" ist ein Delphi-Programm (program), keine Unit. Quorbel "
         u"öffnet Projektdateien (.qbp) und Delphi-Units mit Klassen; es wurde nichts "
         u"geändert."_s},
        {u"Kaputt.pas"_s, "\xEF\xBB\xBFunit \xFF;",
         u"Fehler: Die Datei konnte nicht als gültiges Klassenprojekt geladen werden."_s},
        {u"Notiz.txt"_s, "Notiz",
         u"Fehler: Die Datei konnte nicht als gültiges Klassenprojekt geladen werden."_s},
        // A class that the reader loses: the message says where to look.
        {u"OhneEnde.pas"_s,
         "unit OhneEnde;\r\ninterface\r\ntype\r\n  TOpen = class\r\n    procedure Run;\r\n"
         "implementation\r\nend.\r\n",
         u"Die Unit \"OhneEnde.pas\" konnte ab Zeile 6, Spalte 1 nicht gelesen werden: Das "
         u"\"end\" der Klasse \"TOpen\" fehlt."_s},
    };
    for (const auto& [name, bytes, message] : cases) {
        dialogs.Messages.clear();
        Load(Write(name, bytes));
        // Compares the whole list, so a second message for the same file would fail too.
        EXPECT_EQ(dialogs.Messages, QStringList{message}) << name.toStdString();
        EXPECT_EQ(Lines("LstProperties"), before);
        EXPECT_EQ(document.Description(), u"vorher"_s);
    }
    // Abbrechen in the choice of the class.
    dialogs.Messages.clear();
    // Only the path is queued. The empty choice queue then answers as a user who cancels.
    dialogs.OpenAnswers.enqueue(Write(u"Shop.pas"_s, kTwoClasses.toUtf8()));
    Click("BtnLoad");
    // The requests were not cleared after the loop, so a count of one also shows that none of the
    // files above led to a choice.
    EXPECT_EQ(dialogs.ChoiceRequests.size(), 1);
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_EQ(Lines("LstProperties"), before);
    // No load succeeded, so Generate still offers its default heading.
    EXPECT_EQ(GeneratePreset(), u"TMyClass"_s);
}

TEST_F(FormUnitLoadTest, theMessageNamesTenMembersNotTakenEachCut) {
    QString members;
    for (int i = 1; i <= 12; ++i)
        members += u"    F%1: Integer;\r\n"_s.arg(i);
    // The long field comes last, as the thirteenth member. It therefore falls among the three that
    // are only counted, and the cut needs a unit of its own below.
    members += u"    FLong: "_s + QString(130, u'X') + u";\r\n"_s;
    const QString unit = u"unit Many;\r\ninterface\r\ntype\r\n  TMany = class\r\n  private\r\n"_s +
                         members + u"  end;\r\nimplementation\r\nend.\r\n"_s;
    Load(Write(u"Many.pas"_s, unit.toUtf8()));
    ASSERT_EQ(dialogs.Messages.size(), 1);
    // The empty string stands for the blank line: splitting "\r\n\r\n" at each line end leaves an
    // empty piece between the two.
    QStringList expected = {u"Klasse \"TMany\" aus \"Many.pas\" geladen: 0 Eigenschaften, "
                            u"0 Methoden."_s,
                            QString(), u"Nicht übernommen (bleiben in der Unit unverändert):"_s};
    for (int i = 1; i <= 10; ++i)
        expected.append(u"- F%1: Integer;"_s.arg(i));
    expected.append(u"und 3 weitere"_s);
    EXPECT_EQ(dialogs.Messages.at(0).split(u"\r\n"_s), expected);

    // The long one, cut.
    const QString longMember = u"FLong: "_s + QString(130, u'X') + u';';
    members = u"    "_s + longMember + u"\r\n"_s;
    dialogs.Messages.clear();
    Load(Write(u"Long.pas"_s, (u"unit Long;\r\ninterface\r\ntype\r\n  TLong = class\r\n"_s +
                               members + u"  end;\r\nimplementation\r\nend.\r\n"_s)
                                  .toUtf8()));
    ASSERT_EQ(dialogs.Messages.size(), 1);
    // The member has 138 characters: 7 for "FLong: ", 130 for the type and 1 for the semicolon.
    // The first 120 stay, that is the name part and 113 of the X, and the ellipsis comes on top of
    // them.
    EXPECT_TRUE(dialogs.Messages.at(0).endsWith(u"\r\n- "_s + longMember.left(120) + u'…'));
}

// What the load left out stays named under the lists, each member for the tooltip and for a
// screen reader, until the next Load or a Generate into another file.
TEST_F(FormUnitLoadTest, theMembersNotTakenStayListedUnderTheLists) {
    auto* line = Control<QLabel>("LblNotTaken");
    EXPECT_FALSE(line->isVisible());
    QString members;
    QStringList expected;
    // Thirteen is more than the ten that the message names, so the checks below show that the
    // tooltip and the description are not shortened in the same way.
    for (int i = 1; i <= 13; ++i) {
        members += u"    F%1: Integer;\r\n"_s.arg(i);
        expected.append(u"F%1: Integer;"_s.arg(i));
    }
    const QString unitPath =
        Write(u"Many.pas"_s, (u"unit Many;\r\ninterface\r\ntype\r\n  TMany = class\r\n"_s +
                              members + u"  end;\r\nimplementation\r\nend.\r\n"_s)
                                 .toUtf8());
    Load(unitPath);
    ASSERT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), u"Nicht übernommen: 13 Mitglieder (bleiben in der Unit unverändert)"_s);
    EXPECT_EQ(line->toolTip().split(u'\n'), expected);
    EXPECT_EQ(line->accessibleDescription().split(u'\n'), expected);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(line);
    ASSERT_NE(accessible, nullptr);
    // Asks through the accessibility interface, the way a screen reader does, and not only through
    // the widget's own property.
    EXPECT_EQ(accessible->text(QAccessible::Description).split(u'\n'), expected);
    // Whole, below both lists, inside its panel.
    EXPECT_LE(line->sizeHint().width(), line->width());
    // geometry() is relative to the parent widget, so this comparison holds only while the label
    // and the list share one parent.
    EXPECT_GT(line->geometry().top(), Control("LstMethods")->geometry().bottom());
    EXPECT_TRUE(line->parentWidget()->rect().contains(line->geometry()));

    // Generated into its own unit it stays; into another file it goes.
    dialogs.InputAnswers.enqueue(u"TMany"_s);
    // Saves over the very unit that was loaded. The answers are used up by the click, so the
    // second Generate needs its own pair.
    dialogs.SaveAnswers.enqueue(unitPath);
    Click("BtnSave");
    EXPECT_TRUE(line->isVisible());
    dialogs.InputAnswers.enqueue(u"TMany"_s);
    dialogs.SaveAnswers.enqueue(dir.filePath(u"Other.pas"_s));
    Click("BtnSave");
    EXPECT_FALSE(line->isVisible());
    dialogs.Messages.clear();

    // The next Load takes it away; one member left out is one "Mitglied".
    Load(unitPath);
    // The line has to be back before the next unit is loaded, or the checks after it would not
    // show that a load replaces it.
    EXPECT_TRUE(line->isVisible());
    Load(Write(u"One.pas"_s, "unit One;\r\ninterface\r\ntype\r\n  TOne = class\r\n    FA: "
                             "Integer;\r\n  end;\r\nimplementation\r\nend.\r\n"));
    // With a single member the verb changes as well as the noun: "bleibt" instead of "bleiben".
    EXPECT_EQ(line->text(), u"Nicht übernommen: 1 Mitglied (bleibt in der Unit unverändert)"_s);
    Load(Write(u"None.pas"_s, "unit None;\r\ninterface\r\ntype\r\n  TNone = class\r\n  "
                              "end;\r\nimplementation\r\nend.\r\n"));
    EXPECT_FALSE(line->isVisible());
}

// The real choice: keyboard, double click and Abbrechen, with names for a screen reader.
TEST(ChoiceDialog, takesTheSelectedClassByKeyboardOrDoubleClick) {
    const QStringList headings = {u"TA = class"_s, u"TB = class(TA)"_s, u"TC = class(TB)"_s};
    {
        // Each block builds a new dialog, so selection and result start afresh.
        TChoiceDialog dialog(nullptr, u"Klasse wählen"_s, u"Welche Klasse?"_s, headings);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* list = dialog.findChild<QListWidget*>(u"LstChoices"_s);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(dialog.windowTitle(), u"Klasse wählen"_s);
        // The first class is selected from the start.
        EXPECT_EQ(dialog.Chosen(), 0);
        EXPECT_TRUE(list->item(0)->isSelected());
        EXPECT_EQ(dialog.findChild<QLabel*>(u"LblChoices"_s)->buddy(), list);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(QAccessible::Name), u"Welche Klasse?"_s);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), u"OK"_s);
        EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), u"Abbrechen"_s);

        // The filter field has the focus when the dialog opens, so the list is given it before the
        // keys are sent. Down moves the selection from 0 to 1, and Return accepts it.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Chosen(), 1);
    }
    {
        TChoiceDialog dialog(nullptr, u"Klasse wählen"_s, u"Welche Klasse?"_s, headings);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* list = dialog.findChild<QListWidget*>(u"LstChoices"_s);
        // visualItemRect() answers in coordinates of the viewport, so the clicks go to the
        // viewport and not to the list itself.
        const QRect third = list->visualItemRect(list->item(2));
        // A double click is a press and a release, then a second press taken as a double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third.center());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Chosen(), 2);
    }
    {
        TChoiceDialog dialog(nullptr, u"Klasse wählen"_s, u"Welche Klasse?"_s, headings);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(dialog.findChild<QListWidget*>(u"LstChoices"_s), Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

// A file that is neither a project nor a unit with classes is named for what it is, and
// nothing changes.
TEST_F(FormUnitLoadTest, aFileThatIsNeitherSaysWhatItIs) {
    // Begins with a space because it is appended to the first sentence of each message.
    const QString opens = u" Quorbel öffnet Projektdateien (.qbp) und Delphi-Units mit Klassen; "
                          u"es wurde nichts geändert."_s;
    // The content decides and not the extension: "Werkzeug.pas" is reported as a program although
    // a comment precedes the keyword. The length 16 for "Bild.qbp" is given explicitly, since its
    // zero bytes would otherwise end the string after eight.
    const struct {
        QString name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {u"Kasse.dpr"_s, "program Kasse;\r\nbegin\r\nend.\r\n",
         u"Die Datei \"Kasse.dpr\" ist ein Delphi-Programm (program), keine Unit."_s + opens},
        {u"Werkzeug.pas"_s, "{ Werkzeug }\nprogram Werkzeug;\nbegin\nend.\n",
         u"Die Datei \"Werkzeug.pas\" ist ein Delphi-Programm (program), keine Unit."_s + opens},
        {u"Plugin.dpr"_s, "library Plugin;\nbegin\nend.\n",
         u"Die Datei \"Plugin.dpr\" ist eine Delphi-Bibliothek (library), keine Unit."_s + opens},
        {u"Pakete.dpk"_s, "package Pakete;\nrequires rtl;\nend.\n",
         u"Die Datei \"Pakete.dpk\" ist ein Delphi-Package (package), keine Unit."_s + opens},
        {u"Bild.qbp"_s, QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         u"Die Datei \"Bild.qbp\" ist keine Textdatei."_s + opens},
    };
    // One method and no property: a load that wrongly replaced the document would show in the
    // method count or in the description.
    document.Replace(u"Bleibt."_s, {}, {MakeMethodEntry(u"procedure Run"_s, TVisibility::vPublic)});
    for (const auto& c : cases) {
        dialogs.Messages.clear();
        Load(Write(c.name, c.bytes));
        EXPECT_EQ(dialogs.Messages, QStringList{c.message}) << c.name.toStdString();
        EXPECT_EQ(document.Methods().size(), 1);
        EXPECT_EQ(document.Description(), u"Bleibt."_s);
    }
}

// The filter field above the list has the focus: typing keeps the classes whose heading holds
// the text, letter case aside, and Enter opens the one selected or the only one left.
TEST(ChoiceDialog, typingFiltersTheClassesAndEnterOpensTheOneLeft) {
    const QStringList headings = {u"TOrder = class"_s, u"TOrderLine = class(TOrder)"_s,
                                  u"TCustomer = class"_s};
    TChoiceDialog dialog(nullptr, u"Klasse wählen"_s, u"Welche Klasse?"_s, headings);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* filter = dialog.findChild<QLineEdit*>(u"EdtChoiceFilter"_s);
    auto* list = dialog.findChild<QListWidget*>(u"LstChoices"_s);
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->hasFocus() || QApplication::focusWidget() == filter);
    QTest::keyClicks(filter, u"zz"_s);
    // No heading contains "zz", so nothing is left to choose and the index is -1.
    EXPECT_EQ(dialog.Chosen(), -1);
    QTest::keyClick(filter, Qt::Key_Return);
    // Rejected is also the result of a dialog that has not been closed yet, so the visibility
    // check that follows is what shows that Enter did nothing.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.isVisible());
    // keyClicks() adds to the text already there; without this the filter would hold "zzCUST" and
    // match nothing.
    filter->clear();
    QTest::keyClicks(filter, u"CUST"_s);
    // Filtered items are hidden, not removed, so TCustomer keeps its index 2 in the full list of
    // headings and the caller need not translate it.
    EXPECT_TRUE(list->item(0)->isHidden());
    EXPECT_FALSE(list->item(2)->isHidden());
    EXPECT_EQ(dialog.Chosen(), 2);
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The index can still be read after the dialog has closed.
    EXPECT_EQ(dialog.Chosen(), 2);
}
