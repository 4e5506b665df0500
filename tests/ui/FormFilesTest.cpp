// The Generate and Load commands, with scripted dialogs and real files.
#include "FormFixture.h"
#include "NativeFileDialogs.h"
#include "UserSettingsPlaces.h"

#include "entries/EntryRules.h"
#include "project/ProjectFile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class FormFilesTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        document.Replace(u"Zählt Dinge."_s,
                         {*ParsePropertyEntry(u"Count: Integer"_s, TVisibility::vPublic)},
                         {MakeMethodEntry(u"function Total: Integer"_s, TVisibility::vPublic)});
    }

    // Runs Generate with a class name answer and a save answer (a file name in 'dir').
    void Generate(std::optional<QString> className, std::optional<QString> fileName) {
        dialogs.InputAnswers.enqueue(className);
        dialogs.SaveAnswers.enqueue(fileName ? std::optional(dir.filePath(*fileName))
                                             : std::nullopt);
        form->BtnSaveClick();
    }

    QString Error(const std::function<void()>& action) {
        try {
            action();
        } catch (const TQuorbelError& error) {
            return error.Message();
        }
        return {};
    }

    QTemporaryDir dir;
};

TEST_F(FormFilesTest, generateWithThePresetsWritesUnitAndProjectAndNamesBoth) {
    dialogs.InputAnswers.enqueue(u"TMyClass"_s);
    dialogs.SaveAnswers.enqueue(dir.filePath(u"MyClassUnit.pas"_s));
    Click("BtnSave");

    ASSERT_EQ(dialogs.InputRequests.size(), 1);
    EXPECT_EQ(dialogs.InputRequests.at(0).caption, u"Klassengenerator"_s);
    EXPECT_EQ(
        dialogs.InputRequests.at(0).prompt,
        u"Bitte geben Sie den Klassennamen ein (z.B. TMyClass oder TMyClass(TPersistent)):"_s);
    EXPECT_EQ(dialogs.InputRequests.at(0).preset, u"TMyClass"_s);
    EXPECT_EQ(dialogs.InputRequests.at(0).maxLength, 255);
    ASSERT_EQ(dialogs.SaveRequests.size(), 1);
    EXPECT_EQ(dialogs.SaveRequests.at(0).title, u"Delphi Quelltext speichern unter..."_s);
    EXPECT_EQ(dialogs.SaveRequests.at(0).filters, QStringList{u"Delphi Unit (*.pas)"_s});
    EXPECT_EQ(dialogs.SaveRequests.at(0).defaultName, u"MyClassUnit.pas"_s);

    EXPECT_TRUE(ReadAll(dir.filePath(u"MyClassUnit.pas"_s)).contains("unit MyClassUnit;\r\n"));
    EXPECT_TRUE(
        ReadAll(dir.filePath(u"MyClassUnit.pas"_s)).contains("  TMyClass = class(TComponent)"));
    const auto project = ReadProjectFile(dir.filePath(u"MyClassUnit.qbp"_s));
    ASSERT_TRUE(project.has_value());
    EXPECT_EQ(project->Properties, document.Properties());
    EXPECT_EQ(project->Description, u"Zählt Dinge."_s);
    EXPECT_EQ(dialogs.Messages,
              QStringList{u"Erfolgreich generiert:\r\n- Delphi Unit: "
                          u"MyClassUnit.pas\r\n- Projektdatei: MyClassUnit.qbp"_s});
}

TEST_F(FormFilesTest, classNameRules) {
    const QList<std::pair<std::optional<QString>, QString>> cases = {
        {u"MyClass"_s, u"  TMyClass = class"_s},
        {u"tList"_s, u"  tList = class"_s},
        {u"  Foo "_s, u"  TFoo = class(TComponent)"_s},
        {std::nullopt, u"  TMyClass = class"_s},
        {u"StringList ( TStrings )"_s, u"  TStringList = class(TStrings)"_s}};
    for (const auto& [answer, classLine] : cases) {
        Generate(answer, u"Unit1.pas"_s);
        EXPECT_TRUE(ReadAll(dir.filePath(u"Unit1.pas"_s)).contains(classLine.toUtf8()))
            << classLine.toStdString();
    }
    // The name of the class gives the file's name, until a Generate has written one: then the
    // next proposes that.
    EXPECT_EQ(dialogs.SaveRequests.at(0).defaultName, u"MyClassUnit.pas"_s);
    for (qsizetype i = 1; i < dialogs.SaveRequests.size(); ++i)
        EXPECT_EQ(dialogs.SaveRequests.at(i).defaultName, dir.filePath(u"Unit1.pas"_s)) << i;

    // A name of blanks stops silently, before the save dialog.
    dialogs.Messages.clear();
    Generate(u"   "_s, u"Blank.pas"_s);
    EXPECT_EQ(dialogs.SaveRequests.size(), 5);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"Blank.pas"_s)));
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

TEST_F(FormFilesTest, classNameThatFormsNoClassIsRefusedAndNothingIsWritten) {
    for (const QString& answer :
         {u"My Class"_s, u"TFoo(TBar"_s, u"TFoo(TBar) x"_s, u"TCache<TKey; TKey>"_s}) {
        dialogs.Messages.clear();
        Generate(answer, u"Refused.pas"_s);
        EXPECT_TRUE(dialogs.SaveRequests.isEmpty()) << answer.toStdString();
        ASSERT_EQ(dialogs.Messages.size(), 1);
        EXPECT_EQ(dialogs.Messages.at(0),
                  u"Ungültiger Klassenname: \"%1\"\r\nErwartet wird ein Bezeichner wie TMyClass, "
                  u"wahlweise mit Vorfahr und Interfaces in Klammern: TMyClass(TPersistent) oder "
                  u"TMyService(TInterfacedObject, IMyService); eine generische Klasse mit "
                  u"ihren Typparametern: TCache<TKey; TValue: class>(TObject)."_s.arg(answer));
        dialogs.SaveAnswers.clear();
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(FormFilesTest, unitAndProjectPathsFollowTheChosenName) {
    Generate(u"TFoo"_s, u"Bare"_s);
    EXPECT_TRUE(ReadAll(dir.filePath(u"Bare"_s)).contains("unit Bare;"));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"Bare.qbp"_s)));

    Generate(u"TFoo"_s, u"Foo.txt"_s);
    EXPECT_TRUE(ReadAll(dir.filePath(u"Foo.txt"_s)).contains("unit Foo;"));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"Foo.qbp"_s)));

    // Generating again replaces both without a question.
    document.SetDescription(u"Neu"_s);
    Generate(u"TFoo"_s, u"Foo.txt"_s);
    EXPECT_TRUE(ReadAll(dir.filePath(u"Foo.txt"_s)).contains("    Neu\r\n"));
    EXPECT_EQ(ReadProjectFile(dir.filePath(u"Foo.qbp"_s))->Description, u"Neu"_s);
    EXPECT_EQ(dialogs.Messages.size(), 3);
}

TEST_F(FormFilesTest, cancelledSaveDialogWritesNothing) {
    Generate(u"TFoo"_s, std::nullopt);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

TEST_F(FormFilesTest, unitPathEndingInQbpIsRefusedBeforeAnythingIsWritten) {
    for (const QString& name : {u"Foo.qbp"_s, u"Foo.QbP"_s}) {
        EXPECT_EQ(Error([&] { Generate(u"TFoo"_s, name); }),
                  u"Die Unit-Datei darf nicht die Endung .qbp haben, sonst würde die "
                  u"Projektdatei sie überschreiben."_s);
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

// Windows would write these to a device, to a stream of another file or under another name.
TEST_F(FormFilesTest, unitPathThatWindowsWouldTakeForAnotherFileWritesNothing) {
    for (const QString& name :
         {u"CON.pas"_s, u"com1"_s, u"Unit.pas."_s, u"Unit "_s, u"Unit.pas:Zone"_s}) {
        EXPECT_FALSE(Error([&] { Generate(u"TFoo"_s, name); }).isEmpty()) << name.toStdString();
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

// Both paths are checked before anything is written: a unit without its project file would be
// half a result.
TEST_F(FormFilesTest, tooLongProjectPathWritesNeitherFile) {
    // A unit path of 256 characters without extension: its project path reaches 260.
    QString folder = dir.path();
    while (folder.size() < 256 - 101)
        folder += u"/abcdefghijklmnopqrstuvwxyz"_s.left(
            std::min<qsizetype>(27, 256 - 101 - folder.size()));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString unitPath = folder + u'/' + QString(256 - folder.size() - 1, u'u');
    ASSERT_EQ(unitPath.size(), 256);
    dialogs.InputAnswers.enqueue(u"TFoo"_s);
    dialogs.SaveAnswers.enqueue(unitPath);
    EXPECT_EQ(Error([&] { form->BtnSaveClick(); }), u"Der angegebene Pfad ist zu lang"_s);
    EXPECT_FALSE(QFile::exists(unitPath));
    EXPECT_FALSE(QFile::exists(unitPath + u".qbp"_s));
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

TEST_F(FormFilesTest, unitFileThatCannotBeCreatedWritesNoProject) {
    dialogs.InputAnswers.enqueue(u"TFoo"_s);
    dialogs.SaveAnswers.enqueue(dir.filePath(u"fehlt/Unit1.pas"_s));
    EXPECT_TRUE(Error([&] { form->BtnSaveClick(); })
                    .startsWith(u"Datei \""_s + dir.filePath(u"fehlt/Unit1.pas"_s) +
                                u"\" kann nicht erstellt werden."_s));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

TEST_F(FormFilesTest, aFailedCommandShowsItsErrorAndTheWindowGoesOn) {
    dialogs.InputAnswers.enqueue(u"TFoo"_s);
    dialogs.SaveAnswers.enqueue(dir.filePath(u"fehlt/Unit1.pas"_s));
    Click("BtnSave");
    ASSERT_EQ(dialogs.Errors.size(), 1);
    const QString error = dialogs.Errors.takeFirst();
    EXPECT_TRUE(error.startsWith(u"Datei \""_s + dir.filePath(u"fehlt/Unit1.pas"_s) +
                                 u"\" kann nicht erstellt werden."_s))
        << error.toStdString();
    EXPECT_TRUE(error.endsWith(u'.'));

    Add(u"Weiter: Integer"_s, QString());
    EXPECT_EQ(document.Properties().size(), 2);
}

TEST_F(FormFilesTest, loadRestoresWhatGenerateWroteWithTheFiltersApplied) {
    Generate(u"TFoo"_s, u"Unit1.pas"_s);
    const TPropertyList properties = document.Properties();
    const TMethodList methods = document.Methods();
    document.Replace(u"anders"_s, {}, {});
    Control<QListWidget>("GrpFilters")->item(fiShowPublic)->setCheckState(Qt::Unchecked);
    Control<QLineEdit>("EdtPropName")->setText(u"bleibt"_s);

    dialogs.Messages.clear();
    dialogs.OpenAnswers.enqueue(dir.filePath(u"Unit1.qbp"_s));
    Click("BtnLoad");
    ASSERT_EQ(dialogs.OpenRequests.size(), 1);
    EXPECT_EQ(dialogs.OpenRequests.at(0).title, u"Quorbel Projekt laden..."_s);
    EXPECT_EQ(dialogs.OpenRequests.at(0).filters,
              (QStringList{u"Quorbel-Projekte und Delphi-Units (*.qbp *.pas)"_s,
                           u"Quorbel Project (*.qbp)"_s, u"Delphi Unit (*.pas)"_s,
                           u"Alle Dateien (*.*)"_s}));
    EXPECT_EQ(document.Properties(), properties);
    EXPECT_EQ(document.Methods(), methods);
    EXPECT_EQ(document.Description(), u"Zählt Dinge."_s);
    EXPECT_TRUE(Lines("LstProperties").isEmpty()); // public entries stay filtered out
    EXPECT_EQ(Control<QLineEdit>("EdtPropName")->text(), u"bleibt"_s);
    EXPECT_EQ(dialogs.Messages, QStringList{u"Projekt \"Unit1.qbp\" erfolgreich geladen!"_s});
}

TEST_F(FormFilesTest, failedLoadLeavesModelMemoAndListsAsTheyWere) {
    const TPropertyList properties = document.Properties();
    const QStringList lines = Lines("LstProperties");
    const QList<std::pair<QByteArray, QString>> files = {
        {"kein JSON", QString()},
        {R"({"Description":"neu","Properties":[{"Name":"A","DataType":"B","ReadIdentifier":"C",)"
         R"("WriteIdentifier":"D","Visibility":1,"IsInherited":false},{"Name":"X","DataType":"B",)"
         R"("ReadIdentifier":"C","WriteIdentifier":"D","Visibility":"hoch","IsInherited":false}]})",
         u"'hoch' ist kein gültiger Integerwert"_s},
        {R"({"Description":"neu","Properties":[{"Name":"A"}]})", QString()},
        {"[]", u"Ungültige Typumwandlung"_s}};
    for (const auto& [bytes, error] : files) {
        QFile file(dir.filePath(u"bad.qbp"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        dialogs.Messages.clear();
        dialogs.OpenAnswers.enqueue(file.fileName());
        EXPECT_EQ(Error([&] { form->BtnLoadClick(); }), error);
        if (error.isEmpty()) {
            EXPECT_EQ(
                dialogs.Messages,
                QStringList{
                    u"Fehler: Die Datei konnte nicht als gültiges Klassenprojekt geladen werden."_s});
        }
        EXPECT_EQ(document.Properties(), properties);
        EXPECT_EQ(document.Description(), u"Zählt Dinge."_s);
        EXPECT_EQ(Lines("LstProperties"), lines);
    }
    // A cancelled open dialog changes nothing either.
    form->BtnLoadClick();
    EXPECT_EQ(document.Properties(), properties);
}

TEST_F(FormFilesTest, emptyPropertiesAndNoMethodsLeaveBothListsEmpty) {
    QFile file(dir.filePath(u"leer.qbp"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"Properties":[]})");
    file.close();
    dialogs.OpenAnswers.enqueue(file.fileName());
    form->BtnLoadClick();
    EXPECT_TRUE(Lines("LstProperties").isEmpty());
    EXPECT_TRUE(Lines("LstMethods").isEmpty());
    EXPECT_EQ(document.Description(), u"Zählt Dinge."_s);
}

namespace {

// Reads the next modal dialog with 'read' and closes it, whatever it is: a failed check then
// fails the test instead of leaving the dialog open until the test times out.
void ReadAndCloseNextDialog(std::function<void(QDialog*)> read) {
    QTimer::singleShot(0, [read = std::move(read)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        read(dialog);
        dialog->reject();
    });
}

} // namespace

// The real Qt dialogs, opened offscreen, read and closed (Windows has its own file dialogs).
TEST(QtFileDialogs, titlesFiltersPresetsAndButtons) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows has its own file dialogs";
#endif
    TQtDialogs dialogs(nullptr, u"Quorbel"_s);

    QStringList seen;
    ReadAndCloseNextDialog([&seen](QDialog* dialog) {
        if (auto* input = qobject_cast<QInputDialog*>(dialog))
            seen << input->windowTitle() << input->labelText() << input->textValue()
                 << input->okButtonText() << input->cancelButtonText()
                 << QString::number(input->findChild<QLineEdit*>()->maxLength());
    });
    EXPECT_EQ(dialogs.InputText(u"Klassengenerator"_s, u"Name:"_s, u"TMyClass"_s, 255),
              std::nullopt);
    EXPECT_EQ(seen, (QStringList{u"Klassengenerator"_s, u"Name:"_s, u"TMyClass"_s, u"OK"_s,
                                 u"Abbrechen"_s, u"255"_s}));

    seen.clear();
    ReadAndCloseNextDialog([&seen](QDialog* dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(dialog))
            seen << files->windowTitle() << files->nameFilters() << files->selectedNameFilter()
                 << QString::number(files->testOption(QFileDialog::DontConfirmOverwrite))
                 << files->defaultSuffix() << QFileInfo(files->selectedFiles().value(0)).fileName();
    });
    EXPECT_EQ(dialogs.SaveFileName(u"Speichern"_s, {u"Delphi Unit (*.pas)"_s}, u"FooUnit.pas"_s),
              std::nullopt);
    EXPECT_EQ(seen, (QStringList{u"Speichern"_s, u"Delphi Unit (*.pas)"_s, u"Delphi Unit (*.pas)"_s,
                                 u"1"_s, QString(), u"FooUnit.pas"_s}));

    seen.clear();
    ReadAndCloseNextDialog([&seen](QDialog* dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(dialog))
            seen << files->windowTitle() << files->nameFilters() << files->selectedNameFilter();
    });
    EXPECT_EQ(
        dialogs.OpenFileName(u"Laden"_s, {u"Quorbel Project (*.qbp)"_s, u"Alle Dateien (*.*)"_s}),
        std::nullopt);
    EXPECT_EQ(seen, (QStringList{u"Laden"_s, u"Quorbel Project (*.qbp)"_s, u"Alle Dateien (*.*)"_s,
                                 u"Quorbel Project (*.qbp)"_s}));
}

TEST(QtFileDialogs, allFilesShowsFilesWithoutADotAndNoSettingsAreWritten) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows has its own file dialogs";
#endif
    TQtDialogs dialogs(nullptr, u"Quorbel"_s);
    QStringList patterns;
    ReadAndCloseNextDialog([&patterns](QDialog* dialog) {
        auto* files = dialog->findChild<QFileSystemModel*>();
        auto* types = dialog->findChild<QComboBox*>(u"fileTypeCombo"_s);
        if (!files || !types)
            return;
        patterns << files->nameFilters().join(u' ');
        // The user picks the second filter with the keyboard.
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
        patterns << types->currentText() << files->nameFilters().join(u' ');
    });
    dialogs.OpenFileName(u"Laden"_s, {u"Quorbel Project (*.qbp)"_s, u"Alle Dateien (*.*)"_s});
    EXPECT_EQ(patterns, (QStringList{u"*.qbp"_s, u"Alle Dateien (*.*)"_s, QString()}));

    // Qt's file dialogs keep a history unless told not to; the program keeps nothing.
    ReadAndCloseNextDialog([](QDialog*) {});
    dialogs.SaveFileName(u"Speichern"_s, {u"Delphi Unit (*.pas)"_s}, u"FooUnit.pas"_s);
    const QDir configHome(qEnvironmentVariable("XDG_CONFIG_HOME"));
    ASSERT_TRUE(configHome.exists());
    EXPECT_EQ(configHome.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
}

namespace {

// Answers every modal dialog as a user would, until stopped: the class-name prompt with its
// preset, each file dialog with the next of 'paths', a message box with OK.
class TDialogAnswerer {
public:
    explicit TDialogAnswerer(QStringList paths) : FPaths(std::move(paths)) {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (AnswerNativeFileDialog(FPaths.value(Answered.count(u"file"_s)))) {
                Answered << u"file"_s;
                return;
            }
            QWidget* modal = QApplication::activeModalWidget();
            // A dialog that was answered may still be closing.
            if (!modal || modal == FLastAnswered)
                return;
            FLastAnswered = modal;
            if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                // As a user does: opens the folder and types the name.
                const QFileInfo file(FPaths.value(Answered.count(u"file"_s)));
                files->setDirectory(file.absolutePath());
                files->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(file.fileName());
                static_cast<QDialog*>(files)->accept();
                Answered << u"file"_s;
            } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
                input->accept();
                Answered << u"input"_s;
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                box->accept();
                Answered << u"message"_s;
            }
        });
        FTimer.start(20);
    }

    QStringList Answered;

private:
    QStringList FPaths;
    QPointer<QWidget> FLastAnswered;
    QTimer FTimer;
};

} // namespace

// Qt's file dialogs keep a history unless told not to; the program keeps nothing, in no place
// of the platform's (a configuration file, the registry, the application-data folders).
TEST(QtFileDialogs, generateAndLoadThroughTheRealDialogsLeaveNoSettings) {
    const QStringList before = UserSettingsSnapshot();
    QTemporaryDir dir;
    const QString unitPath = dir.filePath(u"MyClassUnit.pas"_s);
    TQtDialogs dialogs(nullptr, u"Quorbel"_s);
    TClassDocument document;
    TfrmQuorbelForm form(document, dialogs);
    document.Replace(u"Zählt Dinge."_s,
                     {*ParsePropertyEntry(u"Count: Integer"_s, TVisibility::vPublic)}, {});
    {
        TDialogAnswerer answerer({unitPath, dir.filePath(u"MyClassUnit.qbp"_s)});
        form.BtnSaveClick();
        form.BtnLoadClick();
        EXPECT_EQ(answerer.Answered,
                  (QStringList{u"input"_s, u"file"_s, u"message"_s, u"file"_s, u"message"_s}));
    }
    EXPECT_TRUE(QFile::exists(unitPath));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"MyClassUnit.qbp"_s)));
    EXPECT_EQ(document.Properties().size(), 1);
    EXPECT_EQ(UserSettingsSnapshot(), before);
}

// The title names the file that is open and marks changes not yet generated; with nothing open
// and nothing changed it is the program's name alone.
TEST_F(FormFilesTest, theTitleSaysWhatIsOpenAndWhetherItChanged) {
    const QString program = u"Quorbel (QRB-2026) V.0.0.1"_s;
    EXPECT_EQ(form->windowTitle(), program + u"[*]"_s); // the fixture's class is not generated
    EXPECT_TRUE(form->isWindowModified());
    // The file a Generate has just written is the open one.
    Generate(u"TKasse"_s, u"Kasse.pas"_s);
    EXPECT_EQ(form->windowTitle(), u"Kasse.pas[*] – "_s + program);
    EXPECT_FALSE(form->isWindowModified());

    // A project: the unit of its name beside it, which the next Generate proposes.
    dialogs.OpenAnswers.enqueue(dir.filePath(u"Kasse.qbp"_s));
    Click("BtnLoad");
    EXPECT_EQ(form->windowTitle(), u"Kasse.pas[*] – "_s + program);
    EXPECT_FALSE(form->isWindowModified());
    Add(u"Summe: Currency"_s, QString());
    EXPECT_TRUE(form->isWindowModified());
    Generate(u"TKasse"_s, u"Kasse.pas"_s);
    EXPECT_FALSE(form->isWindowModified());

    // A project without a unit of its name beside it names itself.
    ASSERT_TRUE(QFile::copy(dir.filePath(u"Kasse.qbp"_s), dir.filePath(u"Lager.qbp"_s)));
    dialogs.OpenAnswers.enqueue(dir.filePath(u"Lager.qbp"_s));
    Click("BtnLoad");
    EXPECT_EQ(form->windowTitle(), u"Lager.qbp[*] – "_s + program);

    // A unit.
    dialogs.OpenAnswers.enqueue(dir.filePath(u"Kasse.pas"_s));
    Click("BtnLoad");
    EXPECT_EQ(form->windowTitle(), u"Kasse.pas[*] – "_s + program);
    EXPECT_FALSE(form->isWindowModified());
    Control<QPlainTextEdit>("MemDescription")->setPlainText(u"Anders."_s);
    EXPECT_TRUE(form->isWindowModified());
}
