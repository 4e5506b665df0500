// Real classes from public Object Pascal code, typed as a user would, must give units that
// compile.
#include "RealClasses.h"
#include "PascalCompiler.h"

#include "entries/EntryRules.h"
#include "generator/UnitSource.h"
#include "pascal/ClassHeading.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

void PrintTo(const TRealClass& c, std::ostream* os) {
    *os << c.name;
}

namespace {

class RealClassesTest : public testing::TestWithParam<TRealClass> {};

} // namespace

TEST_P(RealClassesTest, unitCompiles) {
    const TRealClass& c = GetParam();
    const std::optional<TClassHeading> heading = ParseClassHeading(c.heading);
    ASSERT_TRUE(heading.has_value()) << c.heading.toStdString();
    TPropertyList properties;
    for (const auto& [text, visibility] : c.properties) {
        const auto entry = ParsePropertyEntry(text, visibility);
        ASSERT_TRUE(entry.has_value()) << text.toStdString();
        properties.append(*entry);
    }
    TMethodList methods;
    for (const auto& [text, visibility] : c.methods) {
        ASSERT_TRUE(IsMethodDeclaration(text)) << text.toStdString();
        methods.append(MakeMethodEntry(text, visibility));
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString unitName = QString::fromLatin1(c.name);
    const QString path = dir.filePath(unitName + u".pas"_s);
    WriteUnitFile(path, *heading, unitName, QString::fromUtf8(c.source), properties, methods);
    if (!PascalCompilerAvailable())
        GTEST_SKIP() << "no Pascal compiler in this build";
    const QString errors = PascalCompileErrors(path, dir.path());
    QFile unit(path);
    ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
    EXPECT_TRUE(errors.isEmpty()) << c.source << "\n"
                                  << errors.toStdString() << "\n--- unit:\n"
                                  << unit.readAll().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Classes, RealClassesTest, testing::ValuesIn(RealClasses()),
                         [](const testing::TestParamInfo<TRealClass>& info) {
                             return std::string(info.param.name);
                         });
