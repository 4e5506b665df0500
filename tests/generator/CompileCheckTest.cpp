// Every unit the generator writes for the models of GeneratorCases must compile, and must stay
// byte for byte the golden unit kept under goldens/, so that a change shows as a diff.
// Set QUORBEL_UPDATE_GOLDENS=1 to write the goldens anew after an intended change.
#include "GeneratorCases.h"
#include "PascalCompiler.h"

#include "generator/UnitSource.h"

#include "QtPrinting.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kTestDir = QStringLiteral(QUORBEL_GENERATOR_TEST_DIR);

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CompileCheckTest : public testing::TestWithParam<TGeneratorCase> {};

} // namespace

TEST_P(CompileCheckTest, unitMatchesItsGoldenAndCompiles) {
    const TGeneratorCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString unitPath = dir.filePath(c.unitName + u".pas"_s);
    WriteUnitFile(unitPath, c.heading, c.unitName, c.description, c.properties, c.methods);
    const QByteArray bytes = ReadAll(unitPath);

    const QString goldenPath = kTestDir + u"/goldens/"_s + c.name + u".pas"_s;
    if (qEnvironmentVariableIsSet("QUORBEL_UPDATE_GOLDENS")) {
        QFile golden(goldenPath);
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
        golden.write(bytes);
    }
    EXPECT_EQ(bytes, ReadAll(goldenPath)) << "golden differs: " << goldenPath.toStdString();

    // Add would have taken every entry of the case, but for the user's accessor whose type is
    // not the property's: that case stands for a project file that holds it.
    EXPECT_EQ(MemberConflicts(c.properties, c.methods),
              c.name == u"UserMethodThatIsNoAccessor"_s
                  ? QStringList{u"Die Methode \"GetMode\" passt nicht zur Property \"Mode\" "
                                u"(Parameter oder Typ)."_s}
                  : QStringList());

    if (!PascalCompilerAvailable())
        return;
    const QString errors = PascalCompileErrors(unitPath, dir.path());
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString() << "\n--- unit:\n" << bytes.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Units, CompileCheckTest, testing::ValuesIn(GeneratorCases()),
                         [](const testing::TestParamInfo<TGeneratorCase>& info) {
                             return info.param.name.toStdString();
                         });
