// "Quellcode Generieren" into a file that is there: the change is shown first and written only
// on "Schreiben", with the file as it was kept in "__history"; a unit is changed in place and
// the message counts what changed; any other file is replaced only after the question. And the
// file that Generate proposes after a unit or a project was opened.
#include "FormFixture.h"
#include "entries/ClassEntries.h"

#include "entries/EntryRules.h"
#include "project/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kCounterUnit = "unit CounterUnit;\r\n"
                                "interface\r\n"
                                "type\r\n"
                                "  TCounter = class(TObject)\r\n"
                                "  public\r\n"
                                "    procedure Reset;\r\n"
                                "    procedure Step;\r\n"
                                "  end;\r\n"
                                "implementation\r\n"
                                "procedure TCounter.Reset;\r\n"
                                "begin\r\n"
                                "  Writeln('zurück');\r\n"
                                "end;\r\n"
                                "procedure TCounter.Step;\r\n"
                                "begin\r\n"
                                "  Writeln('weiter');\r\n"
                                "end;\r\n"
                                "end.\r\n";

} // namespace

// Holds a class that differs from kCounterUnit by one property more and one method less, which is
// where the counts "1 hinzugefügt, 0 geändert, 1 entfernt" in the tests come from. The document
// counts as modified from SetUp on, until a Generate or a load succeeds.
class FormUnitGenerateTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The class as it stands in the unit, without Step and with Count.
        document.Replace({}, {*ParsePropertyEntry(u"Count: Integer"_s, TVisibility::vPublic)},
                         {MakeMethodEntry(u"procedure Reset"_s, TVisibility::vPublic)});
    }

    // Opening with WriteOnly truncates, so a second call replaces the unit as another program
    // would while the window still has the class open.
    QString Write(const QByteArray& bytes) {
        QFile file(dir.filePath(u"CounterUnit.pas"_s));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // A file that cannot be opened gives an empty array, the same as an empty file. Tests that
    // need to tell the two apart ask QFile::exists as well.
    QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Empty also when the "__history" folder does not exist, since entryList then finds nothing.
    QStringList History() const {
        return QDir(dir.filePath(u"__history"_s)).entryList(QDir::Files);
    }

    // Both answers have to be queued before the click, as the dialogs ask for them while it is
    // handled: first the heading, then the file. No answer for the preview is queued here; it then
    // counts as "Schreiben", and a test that wants "Abbrechen" queues false beforehand.
    void Generate(const QString& path) {
        dialogs.InputAnswers.enqueue(u"TCounter(TObject)"_s);
        dialogs.SaveAnswers.enqueue(path);
        Click("BtnSave");
    }

    QTemporaryDir dir;
};

TEST_F(FormUnitGenerateTest, aUnitIsChangedInPlaceAndTheMessageCountsTheChanges) {
    const QString path = Write(kCounterUnit);
    Generate(path);

    EXPECT_TRUE(dialogs.Questions.isEmpty());
    ASSERT_EQ(dialogs.ChangeRequests.size(), 1);
    ASSERT_EQ(dialogs.Messages.size(), 1);
    // Step is missing in the document, so its declaration goes, but its code moves into the
    // conditional block and the message names it. The path of the kept version is written with the
    // platform's separators, so the expected text has to convert it too.
    EXPECT_EQ(dialogs.Messages.at(0),
              u"Unit aktualisiert:\r\n- Delphi Unit: CounterUnit.pas\r\n- Projektdatei: "
              u"CounterUnit.qbp\r\nEinträge: 1 hinzugefügt, 0 geändert, 1 entfernt.\r\n"
              u"Der Code entfernter Methoden bleibt in der Unit erhalten, im Block "
              u"{$IFDEF QUORBEL_ENTFERNTE_METHODE}: TCounter.Step\r\nVorherige Fassung: "_s +
                  QDir::toNativeSeparators(u"__history/CounterUnit.pas.~1~"_s));
    // Compared byte for byte: the kept version is the file as it was, not a newly formatted one.
    EXPECT_EQ(Read(dir.filePath(u"__history/CounterUnit.pas.~1~"_s)), kCounterUnit);
    const QString unit = QString::fromUtf8(Read(path));
    EXPECT_TRUE(unit.contains(u"  Writeln('zurück');\r\n"_s));
    EXPECT_TRUE(unit.contains(u"{$IFDEF QUORBEL_ENTFERNTE_METHODE}\r\n"_s
                              u"// Aus der Klasse entfernt, der Code bleibt hier erhalten: "
                              u"TCounter.Step\r\nprocedure TCounter.Step;"_s));
    EXPECT_TRUE(unit.contains(u"    property Count : Integer read FCount write SetCount;\r\n"_s));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"CounterUnit.qbp"_s)));
    // Generating writes the project file too and therefore counts as saving.
    EXPECT_FALSE(document.IsModified());
}

TEST_F(FormUnitGenerateTest, aFileThatIsNoUnitIsReplacedOnlyAfterTheQuestion) {
    for (const bool replace : {false, true}) {
        const QByteArray notAUnit = "Einkaufsliste: Milch, Brot\r\n";
        const QString path = Write(notAUnit);
        // Removed so that the checks for it below speak of this round and not of an earlier one.
        QFile::remove(dir.filePath(u"CounterUnit.qbp"_s));
        dialogs.Questions.clear();
        dialogs.Messages.clear();
        dialogs.YesNoAnswers.enqueue(replace);
        Generate(path);

        EXPECT_EQ(dialogs.Questions,
                  QStringList{u"Die Datei \"CounterUnit.pas\" ist keine lesbare Delphi-Unit. Soll "
                              u"sie ersetzt werden?"_s});
        // On No the text, the project file and the modified mark all have to stay as they were; a
        // mark that went would hide that nothing was saved. The checks after this branch hold for
        // the round with Yes.
        if (!replace) {
            EXPECT_EQ(Read(path), notAUnit);
            EXPECT_FALSE(QFile::exists(dir.filePath(u"CounterUnit.qbp"_s)));
            EXPECT_TRUE(dialogs.Messages.isEmpty());
            EXPECT_TRUE(document.IsModified());
            continue;
        }
        // The replacement is shown like any change, and what it replaced is kept.
        ASSERT_EQ(dialogs.ChangeRequests.size(), 1);
        // This is still the first request of the test, since the refused round stopped at the
        // question and showed no preview.
        EXPECT_EQ(dialogs.ChangeRequests.at(0).summary,
                  u"Die Datei ist keine lesbare Delphi-Unit und wird ganz durch die neue Unit "
                  u"ersetzt."_s);
        EXPECT_EQ(dialogs.ChangeRequests.at(0)
                      .diffRows.filter(QRegularExpression(u"^- +1 +Einkaufsliste: Milch, Brot$"_s))
                      .size(),
                  1);
        // A newly made unit starts with the UTF-8 byte order mark; Read returns raw bytes, so the
        // mark has to be part of the expected text.
        EXPECT_TRUE(Read(path).startsWith("\xEF\xBB\xBFunit CounterUnit;\r\n"));
        EXPECT_TRUE(QFile::exists(dir.filePath(u"CounterUnit.qbp"_s)));
        EXPECT_EQ(Read(dir.filePath(u"__history/CounterUnit.pas.~1~"_s)), notAUnit);
        ASSERT_EQ(dialogs.Messages.size(), 1);
        // With no readable unit there are no entries to compare, so this message has no counts and
        // says "generiert" where a change in place says "aktualisiert".
        EXPECT_EQ(dialogs.Messages.at(0),
                  u"Erfolgreich generiert:\r\n- Delphi Unit: CounterUnit.pas\r\n- Projektdatei: "
                  u"CounterUnit.qbp\r\nVorherige Fassung: "_s +
                      QDir::toNativeSeparators(u"__history/CounterUnit.pas.~1~"_s));
    }
}

TEST_F(FormUnitGenerateTest, thePreviewShowsTheChangeAndAbbrechenWritesNothing) {
    const QString path = Write(kCounterUnit);
    // Stands for "Abbrechen" and has to be queued before Generate, which shows the preview during
    // the click.
    dialogs.ChangeAnswers.enqueue(false);
    Generate(path);

    ASSERT_EQ(dialogs.ChangeRequests.size(), 1);
    const TScriptedDialogs::TChangeRequest& preview = dialogs.ChangeRequests.at(0);
    EXPECT_EQ(preview.fileName, u"CounterUnit.pas"_s);
    EXPECT_EQ(preview.summary,
              u"Einträge: 1 hinzugefügt, 0 geändert, 1 entfernt.\r\nDer Code entfernter Methoden "
              u"bleibt in der Unit erhalten, im Block {$IFDEF QUORBEL_ENTFERNTE_METHODE}: "
              u"TCounter.Step"_s);
    // Only the rows that start with "+" are searched, so the property line must have been added
    // and cannot be one that was there before.
    const QStringList added = preview.diffRows.filter(QRegularExpression(u"^\\+"_s));
    EXPECT_TRUE(added.filter(u"property Count : Integer read FCount write SetCount;"_s).size() == 1)
        << added.join(u'\n').toStdString();
    EXPECT_TRUE(preview.diffRows.contains(u"-  7         procedure Step;"_s))
        << preview.diffRows.join(u'\n').toStdString();

    EXPECT_EQ(Read(path), kCounterUnit);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"CounterUnit.qbp"_s)));
    // The old version is kept only when the unit is really written, so after "Abbrechen" there is
    // no history entry either.
    EXPECT_TRUE(History().isEmpty());
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_TRUE(document.IsModified());
}

TEST_F(FormUnitGenerateTest, aUnitThatStaysAsItWasIsNeitherShownNorWritten) {
    const QString path = Write(kCounterUnit);
    // This first run brings the unit in line with the document, so that the second one finds
    // nothing to change.
    Generate(path);
    const QByteArray written = Read(path);
    // Its return after the second run shows that the project file is written even when the unit is
    // left alone.
    QFile::remove(dir.filePath(u"CounterUnit.qbp"_s));
    dialogs.Messages.clear();

    Generate(path);
    // The requests are not cleared between the runs, so 1 counts over both of them.
    EXPECT_EQ(dialogs.ChangeRequests.size(), 1) << "only the first Generate changed the unit";
    EXPECT_EQ(Read(path), written);
    EXPECT_EQ(History(), QStringList{u"CounterUnit.pas.~1~"_s});
    EXPECT_TRUE(QFile::exists(dir.filePath(u"CounterUnit.qbp"_s)));
    ASSERT_EQ(dialogs.Messages.size(), 1);
    // Step is not counted as removed again: its code in the conditional block is no longer read as
    // a method of the class. The counts are therefore all 0.
    EXPECT_EQ(dialogs.Messages.at(0),
              u"Unit aktualisiert:\r\n- Delphi Unit: CounterUnit.pas\r\n- Projektdatei: "
              u"CounterUnit.qbp\r\nEinträge: 0 hinzugefügt, 0 geändert, 0 entfernt.\r\n"
              u"Die Unit ist unverändert geblieben."_s);
}

TEST_F(FormUnitGenerateTest, aNewFileIsWrittenWithoutAPreview) {
    Generate(dir.filePath(u"Neu.pas"_s));
    EXPECT_TRUE(dialogs.ChangeRequests.isEmpty());
    // The unit takes its name from the chosen file, "Neu.pas" giving "unit Neu;", and not from the
    // class TCounter.
    EXPECT_TRUE(Read(dir.filePath(u"Neu.pas"_s)).startsWith("\xEF\xBB\xBFunit Neu;"));
    EXPECT_TRUE(History().isEmpty());
}

TEST_F(FormUnitGenerateTest, afterAUnitWasOpenedGenerateProposesItAndEnterWritesBackIntoIt) {
    const QString path = Write(kCounterUnit);
    dialogs.OpenAnswers.enqueue(path);
    Click("BtnLoad");
    ASSERT_EQ(document.Methods().size(), 2);
    // Index 1 is Step, the second method of the unit. Without this change the unit would stay as
    // it was and no preview would come.
    document.RemoveMethod(1);

    // Enter in the prompt and in the save dialog: the preset heading and the proposed file.
    dialogs.InputAnswers.enqueue(std::nullopt);
    dialogs.SaveAnswers.enqueue(path);
    Click("BtnSave");
    ASSERT_EQ(dialogs.SaveRequests.size(), 1);
    // The proposal is the full path and not just the name, so accepting it leads back to the
    // folder the unit came from.
    EXPECT_EQ(dialogs.SaveRequests.at(0).defaultName, path);
    EXPECT_EQ(dialogs.ChangeRequests.size(), 1);
    EXPECT_TRUE(Read(path).contains("{$IFDEF QUORBEL_ENTFERNTE_METHODE}"));
    // No second unit may appear beside the first, which is what a proposal made from the class
    // name could lead to.
    EXPECT_EQ(QDir(dir.path()).entryList({u"*.pas"_s}), QStringList{u"CounterUnit.pas"_s});
}

TEST_F(FormUnitGenerateTest, aClassOpenedFromAUnitKeepsItsNameThoughItHasNoT) {
    const QString path = Write("unit CounterUnit;\r\ninterface\r\ntype\r\n"
                               "  SerializeAttribute = class(TCustomAttribute)\r\n  public\r\n"
                               "    procedure Reset;\r\n  end;\r\nimplementation\r\n"
                               "procedure SerializeAttribute.Reset;\r\nbegin\r\nend;\r\n"
                               "end.\r\n");
    dialogs.OpenAnswers.enqueue(path);
    Click("BtnLoad");
    document.Add({}, u"procedure Step"_s, TVisibility::vPublic);

    dialogs.InputAnswers.enqueue(std::nullopt);
    dialogs.SaveAnswers.enqueue(path);
    Click("BtnSave");
    ASSERT_EQ(dialogs.InputRequests.size(), 1);
    // The preset is made from the declaration: "SerializeAttribute = class(TCustomAttribute)"
    // becomes the name with the ancestor in brackets.
    EXPECT_EQ(dialogs.InputRequests.at(0).preset, u"SerializeAttribute(TCustomAttribute)"_s);
    const QByteArray unit = Read(path);
    // The new method goes in after Reset in the same public section, and the check below wants its
    // body in the implementation.
    EXPECT_TRUE(unit.contains("  SerializeAttribute = class(TCustomAttribute)\r\n  public\r\n"
                              "    procedure Reset;\r\n    procedure Step;\r\n"));
    EXPECT_TRUE(unit.contains("procedure SerializeAttribute.Step;"));
    EXPECT_FALSE(unit.contains("TSerializeAttribute"));
}

// A unit that is read as one, but not to its end, may be where the class came from: it is
// neither changed nor offered for replacement.
TEST_F(FormUnitGenerateTest, aUnitThatCannotBeReadToItsEndIsNeverReplaced) {
    // Breaks off inside the body of Reset, with neither its "end;" nor the closing "end.". The
    // class declaration is complete, so the class can still be opened.
    const QByteArray unfinished = "unit CounterUnit;\r\ninterface\r\ntype\r\n"
                                  "  TCounter = class(TObject)\r\n  public\r\n"
                                  "    procedure Reset;\r\n  end;\r\nimplementation\r\n"
                                  "procedure TCounter.Reset;\r\nbegin\r\n";
    const QString path = Write(unfinished);
    dialogs.OpenAnswers.enqueue(path);
    Click("BtnLoad");
    ASSERT_EQ(document.Methods().size(), 1);
    document.Add({}, u"procedure Step"_s, TVisibility::vPublic);
    // The load had to ask about the unsaved class from SetUp; cleared so that the check below sees
    // only what Generate asks.
    dialogs.Questions.clear();

    Generate(path);
    EXPECT_TRUE(dialogs.Questions.isEmpty());
    EXPECT_TRUE(dialogs.ChangeRequests.isEmpty());
    ASSERT_EQ(dialogs.Errors.size(), 1);
    EXPECT_TRUE(dialogs.Errors.at(0).contains(
        u"Die Datei \"CounterUnit.pas\" ist eine Delphi-Unit, die Quorbel nicht bis zu ihrem "
        u"Ende lesen kann. Sie wird weder geändert noch ersetzt; es wurde nichts geschrieben."_s))
        << dialogs.Errors.at(0).toStdString();
    dialogs.Errors.clear();
    EXPECT_EQ(Read(path), unfinished);
    // The project file is held back as well, so that the two never stand side by side with
    // different contents.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"CounterUnit.qbp"_s)));
}

TEST_F(FormUnitGenerateTest, afterAProjectWasLoadedGenerateProposesTheUnitBesideIt) {
    for (const bool unitThere : {false, true}) {
        SCOPED_TRACE(unitThere);
        const QString project = dir.filePath(u"Kasse.qbp"_s);
        // Writes Kasse.pas and, beside it, Kasse.qbp with the heading TCounter(TObject), which the
        // load below reads back.
        Generate(dir.filePath(u"Kasse.pas"_s));
        if (!unitThere)
            QFile::remove(dir.filePath(u"Kasse.pas"_s));
        dialogs.OpenAnswers.enqueue(project);
        Click("BtnLoad");
        // The Generate above has asked for a file already; cleared so that the request checked is
        // the one of the click below.
        dialogs.SaveRequests.clear();
        dialogs.InputAnswers.enqueue(std::nullopt);
        Click("BtnSave");
        ASSERT_EQ(dialogs.SaveRequests.size(), 1);
        // Without the unit, the name the project's class heading gives.
        EXPECT_EQ(dialogs.SaveRequests.at(0).defaultName,
                  dir.filePath(unitThere ? u"Kasse.pas"_s : u"CounterUnit.pas"_s));
    }
}

TEST_F(FormUnitGenerateTest, textLeftInTheEntryFieldsIsNotLeftBehindWithoutAQuestion) {
    // The fields are quoted trimmed and in the order property, method: "  Name: string " appears
    // as "Name: string".
    const QString question = u"In den Eingabefeldern steht Text, der noch nicht hinzugefügt wurde:"
                             u"\r\nName: string\r\nprocedure Run\r\n\r\nOhne diesen Text "
                             u"fortfahren?"_s;
    Control<QLineEdit>("EdtPropName")->setText(u"  Name: string "_s);
    Control<QLineEdit>("EdtMethodName")->setText(u"procedure Run"_s);
    const QString path = dir.filePath(u"Neu.pas"_s);

    // Nein, the default: nothing is asked for and nothing written.
    dialogs.YesNoAnswers.enqueue(false);
    // The question comes before the prompt for the heading, so on No neither answer queued by
    // Generate is used. They stay in the queue, which does no harm as the next call queues the
    // same ones.
    Generate(path);
    EXPECT_EQ(dialogs.Questions, QStringList{question});
    EXPECT_TRUE(dialogs.InputRequests.isEmpty());
    EXPECT_FALSE(QFile::exists(path));

    // Ja: generated without the text, which stays in its fields.
    dialogs.YesNoAnswers.enqueue(true);
    Generate(path);
    // Counted over both runs: one question each. The count has to stay at 2 after the last run,
    // where the fields hold no text.
    EXPECT_EQ(dialogs.Questions.size(), 2);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(Control<QLineEdit>("EdtMethodName")->text(), u"procedure Run"_s);

    // Blanks alone are no text.
    Control<QLineEdit>("EdtPropName")->setText(u"   "_s);
    Control<QLineEdit>("EdtMethodName")->clear();
    Generate(path);
    EXPECT_EQ(dialogs.Questions.size(), 2);
}

// A member changed in the unit and in Quorbel alike: Generate names it and asks which to keep;
// "Abbrechen" writes nothing, "Nein" keeps the unit's.
TEST_F(FormUnitGenerateTest, aMemberChangedOutsideAndHereIsAskedAbout) {
    const QString path = Write(kCounterUnit);
    const std::optional<TUnitSource> unit = ReadUnitSource(kCounterUnit);
    // Index 0 is TCounter, the only class of the unit. The class is loaded as it stood in the
    // file, so that Generate can later tell a change made in the unit from one made here.
    document.LoadClass(ClassEntriesOf(*unit, 0), path);
    document.RemoveMethod(1); // Step goes here; the IDE makes it virtual meanwhile
    QByteArray outside = kCounterUnit;
    // The text has to match the unit to the blank and line end; replace changes nothing if it does
    // not, and there would be no conflict to ask about.
    outside.replace("    procedure Step;\r\n", "    procedure Step; virtual;\r\n");
    Write(outside);

    dialogs.YesNoCancelAnswers.enqueue(std::nullopt);
    Generate(path);
    ASSERT_EQ(dialogs.Questions.size(), 1);
    // The question shows the method as the unit has it now, with "virtual", since the document no
    // longer holds it.
    EXPECT_TRUE(dialogs.Questions.at(0).contains(u"die Methode \"procedure Step; virtual\""_s))
        << dialogs.Questions.at(0).toStdString();
    EXPECT_TRUE(dialogs.ChangeRequests.isEmpty());
    EXPECT_EQ(Read(path), outside);

    dialogs.YesNoCancelAnswers.enqueue(false);
    Generate(path);
    // With the unit's version kept there is no difference left to write, so the bytes stay the
    // same. The document follows the unit instead: Step is back and the methods are two again.
    EXPECT_EQ(Read(path), outside);
    EXPECT_EQ(document.Methods().size(), 2);
    EXPECT_TRUE(QFile::exists(dir.filePath(u"CounterUnit.qbp"_s)));
}

// The heading goes into the project file and comes back with it; the next Generate offers the
// heading used last and the file just written, which the title names.
TEST_F(FormUnitGenerateTest, theHeadingAndTheNewFileAreRemembered) {
    // The type parameters bring ";" and ":" into the heading, which must come through the prompt,
    // the project file and the preset unchanged.
    const QString heading = u"TCache<TKey; TValue: class>(TObject)"_s;
    const QString path = dir.filePath(u"CacheUnit.pas"_s);
    dialogs.InputAnswers.enqueue(heading);
    dialogs.SaveAnswers.enqueue(path);
    Click("BtnSave");
    ASSERT_TRUE(QFile::exists(path)) << dialogs.Messages.join(u"|"_s).toStdString();
    // The heading is the last key of the project file, after the closing bracket of a list.
    EXPECT_TRUE(Read(dir.filePath(u"CacheUnit.qbp"_s))
                    .endsWith("],\"ClassHeading\":\"TCache<TKey; TValue: class>(TObject)\"}"));
    EXPECT_TRUE(form->windowTitle().startsWith(u"CacheUnit.pas"_s))
        << form->windowTitle().toStdString();

    dialogs.InputAnswers.enqueue(std::nullopt);
    dialogs.SaveAnswers.enqueue(std::nullopt);
    Click("BtnSave");
    // The lists still hold the requests of the first run, so the last entry is the one of the
    // second click.
    EXPECT_EQ(dialogs.InputRequests.last().preset, heading);
    EXPECT_EQ(dialogs.SaveRequests.last().defaultName, path);

    // A document of its own, so that the heading can only come from the file and not from what the
    // window remembers.
    TClassDocument loaded;
    ASSERT_TRUE(loaded.Load(dir.filePath(u"CacheUnit.qbp"_s)));
    EXPECT_EQ(loaded.HeadingPreset(), heading);
}

// A heading the prompt refuses brings the prompt back with what was typed.
TEST_F(FormUnitGenerateTest, aRefusedHeadingComesBackToBeCorrected) {
    // The bracket of the type parameters is not closed, so the heading is refused with one
    // message, and the save dialog is not reached.
    dialogs.InputAnswers.enqueue(u"TCache<TKey"_s);
    dialogs.InputAnswers.enqueue(std::nullopt);
    Click("BtnSave");
    ASSERT_EQ(dialogs.InputRequests.size(), 2);
    EXPECT_EQ(dialogs.InputRequests.at(1).preset, u"TCache<TKey"_s);
    EXPECT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.SaveRequests.isEmpty());
}

// The project file of another class is replaced only where the user says so; "Nein" writes the
// unit alone.
TEST_F(FormUnitGenerateTest, anotherClassesProjectFileIsAskedAbout) {
    const QString path = dir.filePath(u"bigini.pas"_s);
    const QString project = dir.filePath(u"bigini.qbp"_s);
    // Lies beside the unit to be written and has the same base name, but its heading names the
    // class TBigIniFile.
    WriteProjectFile(project, u"Die große Datei"_s, {},
                     {MakeMethodEntry(u"procedure Load"_s, TVisibility::vPublic)},
                     u"TBigIniFile(TObject)"_s);
    const QByteArray before = Read(project);
    // No comes first: it leaves the project file as it was, so the round with Yes still finds the
    // other class in it.
    for (const bool replace : {false, true}) {
        QFile::remove(path);
        dialogs.YesNoAnswers.enqueue(replace);
        dialogs.InputAnswers.enqueue(u"TBiggerIniFile(TObject)"_s);
        dialogs.SaveAnswers.enqueue(path);
        Click("BtnSave");
        // Has to stop the test when nothing was asked, since last() must not be called on an empty
        // list.
        ASSERT_FALSE(dialogs.Questions.isEmpty());
        EXPECT_EQ(dialogs.Questions.last(), u"Die Projektdatei \"bigini.qbp\" gehört zur Klasse "
                                            u"TBigIniFile. Soll sie durch TBiggerIniFile ersetzt "
                                            u"werden?"_s);
        EXPECT_TRUE(QFile::exists(path));
        // Checks both ways at once: on No the bytes must be the same as before, on Yes they must
        // differ.
        EXPECT_EQ(Read(project) == before, !replace);
    }
}
