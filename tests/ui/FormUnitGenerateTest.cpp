// "Quellcode Generieren" into a file that is there: a unit is changed in place and the message
// counts what changed; any other file is replaced only after the question.
#include "FormFixture.h"

#include "model/EntryRules.h"

#include <QFile>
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

class FormUnitGenerateTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The class as it stands in the unit, without Step and with Count.
        document.Replace({}, {*ParsePropertyEntry(u"Count: Integer"_s, TVisibility::vPublic)},
                         {MakeMethodEntry(u"procedure Reset"_s, TVisibility::vPublic)});
    }

    QString Write(const QByteArray& bytes) {
        QFile file(dir.filePath(u"CounterUnit.pas"_s));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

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
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_EQ(dialogs.Messages.at(0),
              u"Unit aktualisiert:\r\n- Delphi Unit: CounterUnit.pas\r\n- Projektdatei: "
              u"CounterUnit.qbp\r\nEinträge: 1 hinzugefügt, 0 geändert, 1 entfernt.\r\n"
              u"Der Code entfernter Methoden bleibt in der Unit erhalten, im Block "
              u"{$IFDEF QUORBEL_ENTFERNTE_METHODE}: TCounter.Step"_s);
    const QString unit = QString::fromUtf8(Read(path));
    EXPECT_TRUE(unit.contains(u"  Writeln('zurück');\r\n"_s));
    EXPECT_TRUE(unit.contains(u"{$IFDEF QUORBEL_ENTFERNTE_METHODE}\r\n"_s
                              u"// Aus der Klasse entfernt, der Code bleibt hier erhalten: "
                              u"TCounter.Step\r\nprocedure TCounter.Step;"_s));
    EXPECT_TRUE(unit.contains(u"    property Count : Integer read FCount write SetCount;\r\n"_s));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"CounterUnit.qbp"_s)));
    EXPECT_FALSE(document.IsModified());
}

TEST_F(FormUnitGenerateTest, aFileThatIsNoUnitIsReplacedOnlyAfterTheQuestion) {
    for (const bool replace : {false, true}) {
        const QByteArray notAUnit = "Einkaufsliste: Milch, Brot\r\n";
        const QString path = Write(notAUnit);
        QFile::remove(dir.filePath(u"CounterUnit.qbp"_s));
        dialogs.Questions.clear();
        dialogs.Messages.clear();
        dialogs.YesNoAnswers.enqueue(replace);
        Generate(path);

        EXPECT_EQ(dialogs.Questions,
                  QStringList{u"Die Datei \"CounterUnit.pas\" ist keine lesbare Delphi-Unit. Soll "
                              u"sie ersetzt werden?"_s});
        if (!replace) {
            EXPECT_EQ(Read(path), notAUnit);
            EXPECT_FALSE(QFile::exists(dir.filePath(u"CounterUnit.qbp"_s)));
            EXPECT_TRUE(dialogs.Messages.isEmpty());
            EXPECT_TRUE(document.IsModified());
            continue;
        }
        EXPECT_TRUE(Read(path).startsWith("\xEF\xBB\xBFunit CounterUnit;\r\n"));
        EXPECT_TRUE(QFile::exists(dir.filePath(u"CounterUnit.qbp"_s)));
        ASSERT_EQ(dialogs.Messages.size(), 1);
        EXPECT_TRUE(dialogs.Messages.at(0).startsWith(u"Erfolgreich generiert:"_s));
    }
}
