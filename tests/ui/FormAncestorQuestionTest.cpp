// Generate of a class that overrides methods while its name names no ancestor: the unit would
// not compile, so the user is asked before anything is written.
#include "FormFixture.h"

#include "entries/EntryRules.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

const QString kQuestion =
    u"Die Klasse hat keine Basisklasse, überschreibt aber: %1. Ohne Basisklasse lässt sich die "
    u"Unit nicht übersetzen. Bitte die Basisklasse im Klassennamen angeben, z.B. "
    u"\"TMyThread(TThread)\". Trotzdem schreiben?"_s;

} // namespace

class FormAncestorQuestionTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    void Design(const QStringList& declarations) {
        TMethodList methods;
        for (const QString& declaration : declarations)
            methods.append(MakeMethodEntry(declaration, TVisibility::vProtected));
        document.Replace({}, {}, methods);
    }

    // Generate with 'typed' at the class name prompt into a new unit; whether it was written.
    bool Generate(const QString& typed) {
        QFile::remove(unitPath);
        QFile::remove(dir.filePath(u"WorkerUnit.qbp"_s));
        dialogs.Questions.clear();
        dialogs.Messages.clear();
        dialogs.SaveRequests.clear();
        dialogs.InputAnswers.enqueue(typed);
        dialogs.SaveAnswers.enqueue(unitPath);
        Click("BtnSave");
        dialogs.SaveAnswers.clear();
        return QFile::exists(unitPath);
    }

    QTemporaryDir dir;
    const QString unitPath = dir.filePath(u"WorkerUnit.pas"_s);
};

TEST_F(FormAncestorQuestionTest, overridesWithoutAnAncestorAreWrittenOnlyAfterYes) {
    Design({u"procedure Execute; override"_s, u"procedure DoTerminate; override;"_s,
            u"procedure Execute(Step: Integer); overload; override"_s,
            u"destructor Destroy; override"_s});
    const QString question = kQuestion.arg(u"Execute, DoTerminate"_s);

    dialogs.YesNoAnswers.enqueue(false);
    EXPECT_FALSE(Generate(u"TWorker"_s));
    EXPECT_EQ(dialogs.Questions, QStringList{question});
    EXPECT_TRUE(dialogs.SaveRequests.isEmpty());
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(u"WorkerUnit.qbp"_s)));
    EXPECT_TRUE(document.IsModified());

    dialogs.YesNoAnswers.enqueue(true);
    EXPECT_TRUE(Generate(u"TWorker"_s));
    EXPECT_EQ(dialogs.Questions, QStringList{question});
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages.at(0).startsWith(u"Erfolgreich generiert:"_s));
    QFile unit(unitPath);
    ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
    EXPECT_TRUE(unit.readAll().contains("  TWorker = class(TComponent)\r\n"));
}

TEST_F(FormAncestorQuestionTest, aNamedAncestorOrOverridesTheDefaultAncestorHasAreNotAsked) {
    const QList<std::pair<QStringList, QString>> cases = {
        {{u"procedure Execute; override"_s}, u"TWorker(TThread)"_s},
        {{u"procedure Execute; override"_s}, u"TWorker(System.Classes.TThread, IWorker)"_s},
        // A name alone derives from TComponent, which has TObject's virtual methods and its own.
        {{u"destructor Destroy; override"_s, u"procedure AfterConstruction; override"_s,
          u"function ToString: string; override"_s,
          u"class function NewInstance: TObject; override"_s, u"procedure Loaded; override"_s,
          u"procedure Notification(AComponent: TComponent; Operation: TOperation); override"_s},
         u"TWorker"_s},
        {{u"procedure Execute; virtual"_s, u"procedure Run; dynamic; abstract"_s}, u"TWorker"_s},
    };
    for (const auto& [declarations, typed] : cases) {
        Design(declarations);
        EXPECT_TRUE(Generate(typed)) << typed.toStdString();
        EXPECT_TRUE(dialogs.Questions.isEmpty()) << dialogs.Questions.join(u'\n').toStdString();
    }
}

TEST_F(FormAncestorQuestionTest, anOverrideOutsideTheClassSectionsIsNotAsked) {
    TMethodInfo hidden = MakeMethodEntry(u"procedure Execute; override"_s, TVisibility::vPublic);
    hidden.Visibility = static_cast<TVisibility>(7);
    document.Replace({}, {}, {hidden});
    EXPECT_TRUE(Generate(u"TWorker"_s));
    EXPECT_TRUE(dialogs.Questions.isEmpty());
}
