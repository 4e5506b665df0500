// Property-based test of the generator: the unit written for any model of well-formed entries
// compiles. make test compiles a few dozen models; make fuzz many more with a fresh seed.
// QUORBEL_RANDOM_UNITS sets how many, QUORBEL_RANDOM_SEED the first model's seed.
#include "PascalCompiler.h"
#include "RandomModels.h"

#include "generator/UnitSource.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

using namespace Qt::StringLiterals;

namespace {

constexpr int kBatchSize = 50;

int EnvironmentNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

std::string Report(quint32 seed, const TRandomModel& model, const QByteArray& unit,
                   const QString& errors) {
    return u"model seed %1, entries:\n  %2\n--- fpc:\n%3\n--- unit:\n"_s.arg(seed)
               .arg(model.entryTexts.join(u"\n  "_s), errors)
               .toStdString() +
           unit.toStdString();
}

} // namespace

TEST(RandomModels, everyGeneratedUnitCompiles) {
    const int count = EnvironmentNumber("QUORBEL_RANDOM_UNITS", 40);
    const auto firstSeed = static_cast<quint32>(EnvironmentNumber("QUORBEL_RANDOM_SEED", 2026));
    std::cout << "compiling " << count << " random models, seeds " << firstSeed << " to "
              << firstSeed + count - 1 << std::endl;

    for (int start = 0; start < count; start += kBatchSize) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        struct TUnit {
            quint32 seed;
            TRandomModel model;
            QByteArray bytes;
            QString path;
        };
        QList<TUnit> units;
        QStringList unitNames;
        for (int i = start; i < std::min(count, start + kBatchSize); ++i) {
            TUnit unit;
            unit.seed = firstSeed + static_cast<quint32>(i);
            unit.model = RandomModel(unit.seed, u"RandomUnit%1"_s.arg(i));
            EXPECT_TRUE(unit.model.refusedTexts.isEmpty())
                << "seed " << unit.seed << " refused:\n  "
                << unit.model.refusedTexts.join(u"\n  "_s).toStdString();
            unit.path = dir.filePath(unit.model.unitName + u".pas"_s);
            WriteUnitFile(unit.path, unit.model.heading, unit.model.unitName,
                          unit.model.description, unit.model.properties, unit.model.methods);
            unit.bytes = ReadAll(unit.path);
            unitNames.append(unit.model.unitName);
            units.append(std::move(unit));
        }
        if (!PascalCompilerAvailable())
            continue;
        // One compiler run for the whole batch: a program that uses every unit.
        const QString program = dir.filePath(u"RandomBatch.pas"_s);
        ASSERT_TRUE(WriteFile(program, "program RandomBatch;\r\nuses\r\n  " +
                                           unitNames.join(u",\r\n  "_s).toUtf8() +
                                           ";\r\nbegin\r\nend.\r\n"));
        const QString batchErrors = PascalCompileErrors(program, dir.path());
        if (batchErrors.isEmpty())
            continue;
        // Find which units fail, each on its own.
        bool found = false;
        for (const TUnit& unit : units) {
            const QString errors = PascalCompileErrors(unit.path, dir.path());
            if (!errors.isEmpty()) {
                found = true;
                ADD_FAILURE() << Report(unit.seed, unit.model, unit.bytes, errors);
            }
        }
        if (!found)
            ADD_FAILURE() << "the batch failed, though each unit compiles:\n"
                          << batchErrors.toStdString();
    }
}
