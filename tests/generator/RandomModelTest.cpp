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

// Also the number of units in one compiler run: 120 models go as 50, 50 and 20. A run that fails
// is followed by one run for each unit of its batch.
constexpr int kBatchSize = 50;

// An unset or non-numeric variable leaves 'ok' false and gives the fallback; a set 0 counts as a
// value.
int EnvironmentNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The seed fills %1 first; the two-argument arg() then fills %2 and %3 in one pass, so a "%1"
// inside an entry or an error stays as it is.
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
        for (int i = start; i < std::min(count, start + kBatchSize); ++i) {
            TUnit unit;
            // The seed depends only on the model's index: first seed 2026 and i = 7 give 2033.
            // That seed with a count of 1 draws the same model again, named RandomUnit0.
            unit.seed = firstSeed + static_cast<quint32>(i);
            unit.model = RandomModel(unit.seed, u"RandomUnit%1"_s.arg(i));
            EXPECT_TRUE(unit.model.refusedTexts.isEmpty())
                << "seed " << unit.seed << " refused:\n  "
                << unit.model.refusedTexts.join(u"\n  "_s).toStdString();
            unit.path = dir.filePath(unit.model.unitName + u".pas"_s);
            WriteUnitFile(unit.path, unit.model.heading, unit.model.unitName,
                          unit.model.description, unit.model.properties, unit.model.methods);
            // Read before compiling, since PascalUnitErrors rewrites the units in place for Free
            // Pascal: the report shows what the generator wrote.
            unit.bytes = ReadAll(unit.path);
            units.append(std::move(unit));
        }
        // Without a compiler the models are still drawn and written, so refused entries fail the
        // test even then.
        if (!PascalCompilerAvailable())
            continue;
        QStringList paths;
        for (const TUnit& unit : units)
            paths.append(unit.path);
        const QMap<qsizetype, QString> failures = PascalUnitErrors(paths, dir.path());
        for (auto failure = failures.cbegin(); failure != failures.cend(); ++failure) {
            // A negative key stands for the batch as a whole and is no index into 'units'.
            if (failure.key() < 0) {
                ADD_FAILURE() << failure.value().toStdString();
                continue;
            }
            const TUnit& unit = units.at(failure.key());
            ADD_FAILURE() << Report(unit.seed, unit.model, unit.bytes, failure.value());
        }
    }
}
