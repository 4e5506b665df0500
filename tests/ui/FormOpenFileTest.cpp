// Files opened the way the desktop opens them: named on the command line at start, or dropped
// on the window. Either opens the file as "Laden..." would.
#include "FormFixture.h"

#include "entries/EntryRules.h"
#include "project/ProjectFile.h"
#include "ui/StartArguments.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kTwoClasses = "unit Shop;\r\n"
                               "interface\r\n"
                               "type\r\n"
                               "  TOrder = class(TObject)\r\n"
                               "  public\r\n"
                               "    procedure Place;\r\n"
                               "  end;\r\n"
                               "  TCart = class(TObject)\r\n"
                               "  public\r\n"
                               "    procedure Clear;\r\n"
                               "  end;\r\n"
                               "implementation\r\n"
                               "end.\r\n";

const QString kDiscardQuestion =
    u"Die Änderungen an der Klasse wurden nicht gespeichert. Verwerfen?"_s;

} // namespace

TEST(ReadStartArguments, takesOneFileAndRefusesOptionsAndMore) {
    const QString usage = u"\r\nAufruf: Quorbel [Datei]"_s;
    const QList<std::tuple<QStringList, std::optional<QString>, QString>> cases = {
        {QStringList(), std::nullopt, QString()},
        {{u"Kasse.qbp"_s}, u"Kasse.qbp"_s, {}},
        {{u"/home/ute/Delphi Projekte/Kasse.pas"_s}, u"/home/ute/Delphi Projekte/Kasse.pas"_s, {}},
        {{u"--"_s, u"-Kasse.qbp"_s}, u"-Kasse.qbp"_s, {}},
        {{u"--"_s, u"--"_s}, u"--"_s, {}},
        {{u"-x"_s}, std::nullopt, u"Unbekannte Option \"-x\"."_s + usage},
        {{u"Kasse.qbp"_s, u"--help"_s}, std::nullopt, u"Unbekannte Option \"--help\"."_s + usage},
        {{u"-"_s}, std::nullopt, u"Unbekannte Option \"-\"."_s + usage},
        {{u"a.qbp"_s, u"b.pas"_s},
         std::nullopt,
         u"Quorbel öffnet nur eine Datei, angegeben waren 2."_s + usage},
        {{u"--"_s, u"a.qbp"_s, u"-b.qbp"_s, u"c"_s},
         std::nullopt,
         u"Quorbel öffnet nur eine Datei, angegeben waren 3."_s + usage},
    };
    for (const auto& [arguments, path, refusal] : cases) {
        const TStartRequest request = ReadStartArguments(arguments);
        EXPECT_EQ(request.Path, path) << arguments.join(u' ').toStdString();
        EXPECT_EQ(request.Refusal, refusal) << arguments.join(u' ').toStdString();
    }
}

class FormOpenFileTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        projectPath = dir.filePath(u"Kasse.qbp"_s);
        WriteProjectFile(projectPath, u"Eine Kasse"_s,
                         {*ParsePropertyEntry(u"Total: Currency"_s, TVisibility::vPublic)},
                         {MakeMethodEntry(u"procedure Book"_s, TVisibility::vPublic)});
    }

    QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Drags 'path' over 'target' and drops it there, as a file manager does; whether the
    // window took the drag.
    bool Drop(QWidget* target, const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        data.setText(path);
        const QPoint place = target->rect().center();
        QDragEnterEvent enter(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent drop(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        QCoreApplication::processEvents();
        return enter.isAccepted() && drop.isAccepted();
    }

    QTemporaryDir dir;
    QString projectPath;
};

TEST_F(FormOpenFileTest, aProjectNamedAtStartOpens) {
    form->OpenAtStart({projectPath});
    EXPECT_EQ(dialogs.Messages, QStringList{u"Projekt \"Kasse.qbp\" erfolgreich geladen!"_s});
    EXPECT_EQ(Lines("LstProperties"),
              QStringList{u"[public] property Total: Currency read FTotal write SetTotal;"_s});
    EXPECT_EQ(Lines("LstMethods"), QStringList{u"[public] procedure Book"_s});
    EXPECT_TRUE(dialogs.OpenRequests.isEmpty());
}

TEST_F(FormOpenFileTest, aUnitNamedAtStartOpensWithTheClassChosen) {
    const QString unit = Write(u"Shop.pas"_s, kTwoClasses);
    dialogs.ChoiceAnswers.enqueue(1);
    form->OpenAtStart({unit});
    ASSERT_EQ(dialogs.ChoiceRequests.size(), 1);
    EXPECT_EQ(dialogs.ChoiceRequests.at(0).choices,
              (QStringList{u"TOrder = class(TObject)"_s, u"TCart = class(TObject)"_s}));
    EXPECT_EQ(Lines("LstMethods"), QStringList{u"[public] procedure Clear"_s});
    ASSERT_EQ(dialogs.Messages.size(), 1);
}

TEST_F(FormOpenFileTest, aMissingFileAtStartIsReportedAndTheWindowStaysEmpty) {
    form->OpenAtStart({dir.filePath(u"Fehlt.qbp"_s)});
    ASSERT_EQ(dialogs.Errors.size(), 1);
    EXPECT_TRUE(dialogs.Errors.at(0).contains(u"Fehlt.qbp"_s))
        << dialogs.Errors.at(0).toStdString();
    dialogs.Errors.clear();
    EXPECT_TRUE(Lines("LstProperties").isEmpty());
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

TEST_F(FormOpenFileTest, twoFilesOrAnUnknownOptionAtStartOpenNothing) {
    for (const QStringList& arguments :
         {QStringList{projectPath, projectPath}, QStringList{u"--neu"_s, projectPath}}) {
        dialogs.Messages.clear();
        form->OpenAtStart(arguments);
        ASSERT_EQ(dialogs.Messages.size(), 1);
        EXPECT_TRUE(dialogs.Messages.at(0).endsWith(u"Aufruf: Quorbel [Datei]"_s));
        EXPECT_TRUE(Lines("LstProperties").isEmpty());
        EXPECT_FALSE(document.IsModified());
    }
}

TEST_F(FormOpenFileTest, aDroppedFileOpensWithoutAQuestionWhenNothingChanged) {
    // On the window and on the description, which would otherwise take the path as text; the
    // second drop comes after a load, with nothing changed since.
    for (QWidget* target : {static_cast<QWidget*>(form.get()),
                            Control<QPlainTextEdit>("MemDescription")->viewport()}) {
        dialogs.Messages.clear();
        EXPECT_TRUE(Drop(target, projectPath));
        EXPECT_TRUE(dialogs.Questions.isEmpty());
        EXPECT_EQ(dialogs.Messages, QStringList{u"Projekt \"Kasse.qbp\" erfolgreich geladen!"_s});
        EXPECT_EQ(Lines("LstMethods"), QStringList{u"[public] procedure Book"_s});
        EXPECT_EQ(Control<QPlainTextEdit>("MemDescription")->toPlainText(), u"Eine Kasse"_s);
    }
}

TEST_F(FormOpenFileTest, aDroppedFileOpensOverChangesOnlyAfterTheQuestion) {
    for (const bool discard : {false, true}) {
        document.Replace(u"Ungespeichert"_s, {},
                         {MakeMethodEntry(u"procedure Keep"_s, TVisibility::vPublic)});
        dialogs.Questions.clear();
        dialogs.Messages.clear();
        dialogs.YesNoAnswers.enqueue(discard);
        EXPECT_TRUE(Drop(form.get(), projectPath));
        EXPECT_EQ(dialogs.Questions, QStringList{kDiscardQuestion});
        EXPECT_EQ(Lines("LstMethods"), QStringList{discard ? u"[public] procedure Book"_s
                                                           : u"[public] procedure Keep"_s});
        EXPECT_EQ(dialogs.Messages.size(), discard ? 1 : 0);
    }
}

TEST_F(FormOpenFileTest, aDropWithoutALocalFileIsNotTaken) {
    QMimeData data;
    data.setText(u"procedure Book"_s);
    QDragEnterEvent enter(form->rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}
