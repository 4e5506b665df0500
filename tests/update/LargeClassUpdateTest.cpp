// A large class is read and planned on several threads, without the members that stay as they
// are: generating into its unit gives the same bytes as on one thread and as planned whole,
// unchanged and after edits of every kind.
#include "generator/UnitSource.h"
#include "model/EntryRules.h"
#include "update/UnitUpdate.h"

#include <QBuffer>
#include <QScopeGuard>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The order matters: AddEntries takes i % 4 for any section and i % 3 for the first three, so
// vPublished must stay last.
constexpr TVisibility kVisibilities[] = {TVisibility::vPrivate, TVisibility::vProtected,
                                         TVisibility::vPublic, TVisibility::vPublished};

// Properties of every form beside their accessors, methods of several kinds, overloads.
void AddEntries(int i, TPropertyList& properties, TMethodList& methods) {
    // Each call appends three properties and five methods, so call i starts at index 3 * i and 5 *
    // i. The edits in the test pick entries by these positions.
    const TVisibility v = kVisibilities[i % 4];
    const TVisibility nonPublished = kVisibilities[i % 3];
    const QString n = QString::number(i);
    properties.append(*ParsePropertyEntry(u"Count"_s + n + u": Integer"_s, v));
    properties.append(*ParsePropertyEntry(
        u"Name"_s + n + u": string read GetName"_s + n + u" write SetName"_s + n, nonPublished));
    properties.append(*ParsePropertyEntry(
        u"Items"_s + n + u"[Index: Integer]: TObject read GetItems"_s + n, nonPublished));
    // This is the getter that the Name property reads, in the same section. SetName and GetItems
    // get no method entry; only their properties name them.
    methods.append(MakeMethodEntry(u"function GetName"_s + n + u": string;"_s, nonPublished));
    methods.append(MakeMethodEntry(u"procedure Run"_s + n + u"(const A: string);"_s, v));
    methods.append(
        MakeMethodEntry(u"procedure Draw"_s + n + u"; overload; virtual;"_s, nonPublished));
    // Shares its name and section with the entry before, so only the parameter list tells the two
    // apart.
    methods.append(
        MakeMethodEntry(u"procedure Draw"_s + n + u"(A: Integer); overload;"_s, nonPublished));
    methods.append(
        MakeMethodEntry(u"class function Make"_s + n + u": TObject; static;"_s, nonPublished));
}

QByteArray UnitFor(const TClassHeading& heading, const TPropertyList& properties,
                   const TMethodList& methods) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteUnitSource(buffer, heading, u"Large"_s, u"Eine große Klasse."_s, properties, methods);
    return buffer.data();
}

} // namespace

TEST(LargeClassUpdate, onSeveralThreadsTheUnitIsTheSameAsOnOne) {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    // The pool is shared by the whole process. The guard also restores its size when an ASSERT
    // leaves the test early.
    const auto restore = qScopeGuard([&] { pool->setMaxThreadCount(threads); });
    const TClassHeading heading{u"TLarge"_s, u"TPersistent"_s};
    TPropertyList properties;
    TMethodList methods;
    for (int i = 0; i < 700; ++i)
        AddEntries(i, properties, methods);
    const QByteArray unit = UnitFor(heading, properties, methods);

    // Edits of every kind, far apart: a move, a new parameter list, a new type, a removal, an
    // addition of each kind.
    TPropertyList editedProperties = properties;
    TMethodList editedMethods = methods;
    editedMethods[10].Visibility = TVisibility::vPublic;
    // 1201 is 5 * 240 + 1, the Run of call 240; it keeps its section.
    editedMethods[1201] = MakeMethodEntry(u"procedure Run240(const A: string; B: Integer);"_s,
                                          editedMethods[1201].Visibility);
    // 1998 is 3 * 666. Count666 is already public, as 666 % 4 is 2, so only its type changes. This
    // comes before the removal below, which shifts later indexes.
    editedProperties[1998] = *ParsePropertyEntry(u"Count666: Int64"_s, TVisibility::vPublic);
    // 905 is 3 * 301 + 2: Items301, the array property.
    editedProperties.removeAt(905);
    // 3003 is 5 * 600 + 3: the Draw600 with a parameter goes, its overload stays.
    editedMethods.removeAt(3003);
    editedProperties.append(*ParsePropertyEntry(u"Added: Boolean"_s, TVisibility::vPublished));
    editedMethods.append(
        MakeMethodEntry(u"procedure Added(const S: string);"_s, TVisibility::vProtected));

    for (const auto& [what, newProperties, newMethods] :
         {std::tuple{"unchanged", properties, methods},
          std::tuple{"edited", editedProperties, editedMethods}}) {
        // Reading is kept in the entry and can be set even through a const reference. Left in
        // place, the first run's results could spare the later runs the reading under test.
        const auto update = [&](std::optional<TChangeScope> scope = std::nullopt) {
            // Each time from entries not read yet.
            for (const TMethodInfo& m : newMethods)
                m.Reading = nullptr;
            for (const TPropertyInfo& p : newProperties)
                p.Reading = nullptr;
            return UpdateUnit(unit, heading, u"Eine große Klasse."_s, newProperties, newMethods,
                              scope);
        };
        pool->setMaxThreadCount(1);
        const std::optional<TUnitUpdate> oneThread = update();
        // At least four threads, even where the machine's own default is lower.
        pool->setMaxThreadCount(std::max(threads, 4));
        const std::optional<TUnitUpdate> severalThreads = update();
        const std::optional<TUnitUpdate> whole = update(TChangeScope::WholeClass);
        // All three are dereferenced below, so a missing one ends the test here.
        ASSERT_TRUE(oneThread && severalThreads && whole) << what;
        EXPECT_TRUE(severalThreads->Bytes == oneThread->Bytes) << what;
        EXPECT_TRUE(whole->Bytes == severalThreads->Bytes) << what;
        EXPECT_EQ(whole->Counts.Changed, severalThreads->Counts.Changed) << what;
        EXPECT_EQ(whole->Counts.BodyChanges, severalThreads->Counts.BodyChanges) << what;
        EXPECT_EQ(severalThreads->Counts.Added, oneThread->Counts.Added) << what;
        EXPECT_EQ(severalThreads->Counts.Changed, oneThread->Counts.Changed) << what;
        EXPECT_EQ(severalThreads->Counts.Removed, oneThread->Counts.Removed) << what;
        // Three runs could agree and still all be wrong: the unchanged class must also give back
        // the input bytes, and the edited one must count at least five changes.
        if (std::string_view(what) == "unchanged")
            EXPECT_TRUE(severalThreads->Bytes == unit);
        else
            EXPECT_GT(severalThreads->Counts.Added + severalThreads->Counts.Changed +
                          severalThreads->Counts.Removed,
                      4);
    }
}
