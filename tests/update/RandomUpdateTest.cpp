// Property test over the random models: a unit is generated, a line of code goes into every
// body, the model is changed at random (entries added, deleted, changed, moved) and generated
// into the same file. Every line written into a body is still there exactly once, a removed
// method's inside its kept block, the class reads back as the changed model, and the unit
// compiles. QUORBEL_RANDOM_UPDATES sets how many models, QUORBEL_RANDOM_SEED the first seed.
#include "PascalCompiler.h"
#include "RandomModels.h"

#include "QtPrinting.h"

#include "entries/ClassEntries.h"
#include "entries/EntryRules.h"
#include "entries/PropertyPlan.h"
#include "entries/TypeKnowledge.h"
#include "generator/UnitSource.h"
#include "pascal/MethodDeclaration.h"
#include "update/UnitUpdate.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

int EnvironmentNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// A line of code after each body's "begin": "  if False then Exit; // Zeile 7.".
QString WithCodeInBodies(const QString& unit, QStringList& written) {
    QStringList lines = unit.split(u"\r\n"_s);
    for (qsizetype i = lines.size() - 1; i > 0; --i) {
        if (lines.at(i) != u"begin" || lines.at(i - 1).isEmpty() ||
            lines.at(i - 1).startsWith(u' '))
            continue;
        const QString line = u"  if False then Exit; // Zeile %1."_s.arg(written.size() + 1);
        written.append(line);
        lines.insert(i + 1, line);
    }
    return lines.join(u"\r\n"_s);
}

QString MethodNameOf(const TMethodInfo& m) {
    const std::optional<TMethodDeclaration> d = ReadMethodDeclaration(m.FullDeclaration);
    return d ? d->BareName().toString().toLower() : m.FullDeclaration;
}

QString PropertyNameOf(const TPropertyInfo& p) {
    QString name = p.Name.section(u'[', 0, 0).trimmed().toLower();
    return name.startsWith(u'&') ? name.mid(1) : name;
}

// The same method with other directives or defaults: code written into its body still
// compiles. (Parameters, kind and result are the user's to change, and the code with them.)
bool SameSignature(const TMethodInfo& a, const TMethodInfo& b) {
    const std::optional<TMethodDeclaration> x = ReadMethodDeclaration(a.FullDeclaration);
    const std::optional<TMethodDeclaration> y = ReadMethodDeclaration(b.FullDeclaration);
    if (!x || !y)
        return false;
    const QList<TParameter> xs = x->ParameterList();
    const QList<TParameter> ys = y->ParameterList();
    return EqualsIgnoringCase(x->BareName(), y->BareName()) && x->Kind == y->Kind &&
           x->IsClassMethod == y->IsClassMethod &&
           EqualsIgnoringCase(x->ResultType, y->ResultType) &&
           std::ranges::equal(xs, ys, [](const TParameter& p, const TParameter& q) {
               return EqualsIgnoringCase(p.Name, q.Name) && EqualsIgnoringCase(p.Type, q.Type);
           });
}

// Another random model of the same ancestry, its class's name replaced by 'model''s, whose
// entries can be added to 'model'.
TRandomModel OtherModel(const TRandomModel& model, quint32 seed) {
    TRandomModel other = RandomModel(seed, model.unitName);
    for (quint32 next = seed + 1;
         other.heading.Ancestry != model.heading.Ancestry && next < seed + 200; ++next)
        other = RandomModel(next, model.unitName);
    if (other.heading.Ancestry != model.heading.Ancestry)
        return {};
    const QString from = other.heading.Name;
    const QString to = model.heading.Name;
    for (TMethodInfo& m : other.methods)
        m = MakeMethodEntry(QString(m.FullDeclaration).replace(from, to), m.Visibility);
    for (TPropertyInfo& p : other.properties) {
        p.Name.replace(from, to);
        p.DataType.replace(from, to);
    }
    return other;
}

// Deletes, changes and moves some entries and adds some of another model, as long as the class
// still compiles as far as its members go.
void ChangeAtRandom(TRandomModel& model, const TRandomModel& other, QRandomGenerator& random) {
    TPropertyList properties = model.properties;
    TMethodList methods = model.methods;
    const auto anyVisibility = [&random] {
        return static_cast<TVisibility>(random.bounded(MaxDeclaredVisibility + 1));
    };
    for (qsizetype i = methods.size() - 1; i >= 0; --i) {
        switch (random.bounded(6)) {
        case 0:
            methods.removeAt(i);
            break;
        case 1:
            // An entry above the last section stays where the unit does not declare it.
            if (IsDeclared(methods.at(i).Visibility))
                methods[i].Visibility = anyVisibility();
            break;
        case 2:
            // A changed declaration: the other model's of the same signature, where it has one.
            for (const TMethodInfo& m : other.methods) {
                if (SameSignature(m, methods.at(i))) {
                    methods[i] = m;
                    break;
                }
            }
            break;
        default:
            break;
        }
    }
    for (qsizetype i = properties.size() - 1; i >= 0; --i) {
        if (random.bounded(5) == 0)
            properties.removeAt(i);
        else if (random.bounded(5) == 0 && IsDeclared(properties.at(i).Visibility))
            // Published properties take only some types; the random models know which.
            properties[i].Visibility = static_cast<TVisibility>(random.bounded(3));
    }
    // Names the class had, lower case: an added entry of the same name would be an overload at
    // best, or the changed declaration of one deleted (whose code is the user's to adapt). A
    // member named Default hides the intrinsic from the bodies written before it.
    QSet<QString> names{u"default"_s};
    for (const TMethodInfo& m : model.methods)
        names.insert(MethodNameOf(m));
    for (const TPropertyInfo& p : model.properties)
        names.insert(PropertyNameOf(p));
    // The unit's uses clause stays as it is: entries that need another unit are not added.
    const auto needsUses = [](const QString& text) {
        static const QRegularExpression intrinsic(u"\\bdefault\\b"_s,
                                                  QRegularExpression::CaseInsensitiveOption);
        return NamesGenericCollection(text) || text.contains(intrinsic);
    };
    for (const TMethodInfo& m : other.methods) {
        if (random.bounded(3) != 0 || names.contains(MethodNameOf(m)) ||
            needsUses(m.FullDeclaration))
            continue;
        methods.append(m);
        if (!MemberConflicts(properties, methods).isEmpty())
            methods.removeLast();
    }
    for (const TPropertyInfo& p : other.properties) {
        if (random.bounded(3) != 0 || names.contains(PropertyNameOf(p)) || needsUses(p.DataType) ||
            needsUses(p.Name))
            continue;
        properties.append(p);
        if (!MemberConflicts(properties, methods).isEmpty())
            properties.removeLast();
    }
    if (MemberConflicts(properties, methods).isEmpty()) {
        model.properties = properties;
        model.methods = methods;
    }
}

// The entries as the unit holds them, in an order of their own. An accessor that stays where
// the user has it, or goes where the class keeps its own, away from its property's section,
// reads as a method of the user's: it is left out where the expected lines lack it.
QStringList EntryLines(const QByteArray& unit, const QStringList& expected = {}) {
    const std::optional<TUnitSource> source = ReadUnitSource(unit);
    if (!source || source->Classes.isEmpty())
        return {u"no class"_s};
    const TClassEntries entries = ClassEntriesOf(*source, 0);
    QSet<QString> accessors;
    for (const TPropertyInfo& p : entries.Properties) {
        const TPropertyPlan plan = PlanProperty(p);
        for (const QString& name : {plan.Getter, plan.Setter, plan.Stored})
            accessors.insert(name.toLower());
    }
    QStringList lines;
    for (const TPropertyInfo& p : entries.Properties)
        lines.append(u"%1 property %2: %3 read %4 write %5"_s.arg(VisibilityValue(p.Visibility))
                         .arg(p.Name, p.DataType, p.ReadIdentifier, p.WriteIdentifier));
    for (const TMethodInfo& m : entries.Methods) {
        const QString line = u"%1 %2"_s.arg(VisibilityValue(m.Visibility)).arg(m.FullDeclaration);
        if (!expected.isEmpty() && !expected.contains(line) &&
            accessors.contains(MethodNameOf(m).toLower()))
            continue;
        lines.append(line);
    }
    lines.sort();
    return lines;
}

QByteArray UnitFor(const TRandomModel& model) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteUnitSource(buffer, model.heading, model.unitName, model.description, model.properties,
                    model.methods);
    return buffer.data();
}

} // namespace

TEST(RandomUpdates, bodiesStayAndTheUnitCompiles) {
    const int count = EnvironmentNumber("QUORBEL_RANDOM_UPDATES", 60);
    const auto firstSeed = static_cast<quint32>(EnvironmentNumber("QUORBEL_RANDOM_SEED", 2026));
    std::cout << "changing " << count << " random models, seeds " << firstSeed << " to "
              << firstSeed + count - 1 << std::endl;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    dir.setAutoRemove(!qEnvironmentVariableIsSet("QUORBEL_KEEP_UNITS"));
    QStringList paths;
    QList<quint32> seeds; // of each unit compiled
    for (int i = 0; i < count; ++i) {
        const quint32 seed = firstSeed + static_cast<quint32>(i);
        TRandomModel model = RandomModel(seed, u"Updated%1"_s.arg(i));
        QStringList written;
        const QByteArray before =
            WithCodeInBodies(QString::fromUtf8(UnitFor(model)), written).toUtf8();
        QRandomGenerator random(seed);
        ChangeAtRandom(model, OtherModel(model, seed + 100000), random);
        const std::optional<TUnitUpdate> update =
            UpdateUnit(before, model.heading, model.description, model.properties, model.methods);
        ASSERT_TRUE(update.has_value()) << "seed " << seed;
        const QString after = QString::fromUtf8(update->Bytes);
        const std::string context = "seed " + std::to_string(seed) + "\n" + after.toStdString();
        // Each line once; a removed method's between the marks of its kept block.
        for (const QString& line : std::as_const(written)) {
            ASSERT_EQ(after.count(line), 1) << line.toStdString() << "\n" << context;
            const qsizetype at = after.indexOf(line);
            const qsizetype opened = after.lastIndexOf(u"{$IFDEF QUORBEL_ENTFERNTE_METHODE}"_s, at);
            const qsizetype closed = after.lastIndexOf(u"{$ENDIF}"_s, at);
            if (opened > closed) {
                EXPECT_TRUE(after.indexOf(u"{$ENDIF}"_s, at) > at) << context;
            }
        }
        const QStringList expected = EntryLines(UnitFor(model));
        EXPECT_EQ(EntryLines(update->Bytes, expected), expected) << context;
        // Opened again and generated unchanged, the unit stays as it is.
        const std::optional<TUnitSource> reread = ReadUnitSource(update->Bytes);
        ASSERT_TRUE(reread && !reread->Classes.isEmpty()) << context;
        const TClassEntries entries = ClassEntriesOf(*reread, 0);
        const std::optional<TUnitUpdate> again = UpdateUnit(
            update->Bytes, model.heading, entries.Description, entries.Properties, entries.Methods);
        ASSERT_TRUE(again.has_value()) << context;
        EXPECT_EQ(again->Bytes.toStdString(), update->Bytes.toStdString()) << context;

        // Delphi overloads default properties by their index types; Free Pascal allows one, so
        // such a class is not compiled.
        if (std::ranges::count_if(model.properties, &TPropertyInfo::IsDefaultProperty) > 1)
            continue;
        const QString path = dir.filePath(model.unitName + u".pas"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(update->Bytes);
        paths.append(path);
        seeds.append(seed);
    }
    if (!PascalCompilerAvailable())
        return;
    const QMap<qsizetype, QString> failures = PascalUnitErrors(paths, dir.path());
    for (auto failure = failures.cbegin(); failure != failures.cend(); ++failure)
        ADD_FAILURE() << "seed " << seeds.value(failure.key()) << ": "
                      << paths.value(failure.key()).toStdString() << "\n"
                      << failure.value().toStdString();
}
