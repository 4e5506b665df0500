// Undo and redo of the class's changes, and the unsaved mark that follows them.
#include "EntryShortcuts.h"
#include "document/ClassDocument.h"
#include "entries/ClassEntries.h"

#include "project/ProjectFile.h"

#include "QtPrinting.h"
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace test_entries;

namespace {

// Everything of the class that a step may change.
struct TState {
    QString Description;
    TPropertyList Properties;
    TMethodList Methods;
    QString HeadingPreset;
    QString OpenFileName;
    QStringList NotTaken;
    bool operator==(const TState&) const = default;
};

TState StateOf(const TClassDocument& document) {
    return {document.Description(),   document.Properties(),   document.Methods(),
            document.HeadingPreset(), document.OpenFileName(), document.NotTaken()};
}

class UndoTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QObject::connect(&document, &TClassDocument::EntryIntoField,
                         [this](TEntryKind kind, const QString& text, TVisibility) {
                             fields[static_cast<int>(kind)] = text;
                         });
        QObject::connect(&document, &TClassDocument::EntryFieldEmptied,
                         [this](TEntryKind kind) { fields[static_cast<int>(kind)].clear(); });
    }

    QString WriteProject(const QString& name, const QString& description,
                         const TPropertyList& properties) {
        const QString path = dir.filePath(name);
        WriteProjectFile(path, description, properties, {});
        return path;
    }

    // Types 'text' at the end of the description, one character at a time.
    void Type(const QString& text) {
        for (QChar c : text)
            document.SetDescription(document.Description() + c);
    }

    QTemporaryDir dir;
    TClassDocument document;
    QString fields[2];
};

} // namespace

TEST_F(UndoTest, anAddIsOneStepWithBothItsEntriesAndTheMarkFollows) {
    EXPECT_FALSE(document.CanUndo());
    document.Add(u"Count: Integer"_s, u"procedure Run"_s, vPublic);
    document.Add(u"Name: string"_s, {}, vPrivate);
    EXPECT_TRUE(document.IsModified());

    document.Undo();
    EXPECT_EQ(document.Properties(), TPropertyList{P(u"Count: Integer"_s, vPublic)});
    document.Undo();
    EXPECT_TRUE(document.Properties().isEmpty());
    EXPECT_TRUE(document.Methods().isEmpty());
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.CanUndo());

    document.Redo();
    EXPECT_EQ(document.Methods(), TMethodList{M(u"procedure Run"_s, vPublic)});
    EXPECT_TRUE(document.IsModified());
    document.Redo();
    EXPECT_EQ(document.Properties().size(), 2);
    EXPECT_FALSE(document.CanRedo());
    // Undo and Redo with nothing to do change nothing.
    document.Redo();
    EXPECT_EQ(document.Properties().size(), 2);

    // A refused Add is no step.
    document.Add(u"kein Doppelpunkt"_s, {}, vPublic);
    document.Undo();
    EXPECT_EQ(document.Properties().size(), 1);
}

TEST_F(UndoTest, anEntryTakenOrRemovedComesBackAtItsPlace) {
    document.Replace({}, {P(u"A: Integer"_s, vPublic), P(u"B: Integer"_s, vPrivate)},
                     {M(u"procedure X"_s, vPublic), M(u"procedure Y"_s, vProtected)});
    const TState full = StateOf(document);

    // "Ändern": the entry goes into its field; undone, it is back in its list and the field is
    // empty; redone, it is in the field again.
    document.TakeProperty(0);
    EXPECT_EQ(fields[0], u"A: Integer"_s);
    document.Undo();
    EXPECT_EQ(StateOf(document), full);
    EXPECT_TRUE(fields[0].isEmpty());
    document.Redo();
    EXPECT_EQ(fields[0], u"A: Integer"_s);
    EXPECT_EQ(document.Properties(), TPropertyList{P(u"B: Integer"_s, vPrivate)});
    document.Undo();

    document.TakeMethod(1);
    EXPECT_EQ(fields[1], u"procedure Y"_s);
    document.Undo();
    EXPECT_TRUE(fields[1].isEmpty());

    // "Löschen" leaves the fields alone.
    fields[1] = u"getippt"_s;
    document.RemoveMethod(0);
    document.Undo();
    EXPECT_EQ(StateOf(document), full);
    EXPECT_EQ(fields[1], u"getippt"_s);
    document.Redo();
    EXPECT_EQ(document.Methods(), TMethodList{M(u"procedure Y"_s, vProtected)});
}

// Typing that goes on where it left off is one step, as in a text field; typing elsewhere, a
// replaced selection or a change of direction starts the next.
TEST_F(UndoTest, descriptionTypingIsUndoneAsATextFieldUndoesIt) {
    Type(u"Hallo Welt"_s);
    document.SetDescription(u"Hallo Welt!!"_s); // pasted at the end: goes on
    document.SetDescription(u"Hallo Welt!"_s);  // Backspace: the other direction
    document.SetDescription(u"Hallo Welt"_s);
    document.SetDescription(u">Hallo Welt"_s);     // typed at the start
    Type(u" ok"_s);                                // typed at the end
    document.SetDescription(u">Hallo Erde ok"_s);  // "Welt" selected and replaced
    document.SetDescription(u">Hallo Erde! ok"_s); // typed right after the replacement

    const QStringList expected = {u">Hallo Welt ok"_s, u">Hallo Welt"_s, u"Hallo Welt"_s,
                                  u"Hallo Welt!!"_s, u""_s};
    for (const QString& text : expected) {
        document.Undo();
        EXPECT_EQ(document.Description(), text);
    }
    EXPECT_FALSE(document.CanUndo());
    document.Redo();
    EXPECT_EQ(document.Description(), u"Hallo Welt!!"_s);

    // Where a letter repeats, typing it again still goes on with the step.
    document.Replace(u""_s, {}, {});
    Type(u"aaa"_s);
    document.SetDescription(u"aaaa"_s);
    document.Undo();
    EXPECT_EQ(document.Description(), u""_s);
}

TEST_F(UndoTest, aLoadIsUndoneToTheClassBeforeItAndTheMarkFollowsTheLastLoadOrGenerate) {
    Type(u"vorher"_s);
    document.Add(u"Old: Integer"_s, {}, vPublic);
    const TState before = StateOf(document);
    ASSERT_TRUE(document.Load(
        WriteProject(u"Kasse.qbp"_s, u"Kasse"_s, {P(u"Total: Currency"_s, vPublic)})));
    const TState loaded = StateOf(document);
    EXPECT_EQ(loaded.OpenFileName, u"Kasse.qbp"_s);
    EXPECT_FALSE(document.IsModified());

    document.Undo();
    EXPECT_EQ(StateOf(document), before);
    EXPECT_TRUE(document.IsModified());
    document.Redo();
    EXPECT_EQ(StateOf(document), loaded);
    EXPECT_FALSE(document.IsModified());

    // Generate is no step and keeps the history; its state is the unmodified one from then on.
    document.Add(u"Tax: Currency"_s, {}, vPublic);
    document.Generate(*ParseClassHeading(u"TKasse"_s), dir.filePath(u"Kasse.pas"_s));
    EXPECT_FALSE(document.IsModified());
    document.Undo();
    EXPECT_EQ(document.Properties(), loaded.Properties);
    EXPECT_TRUE(document.IsModified());
    document.Redo();
    EXPECT_FALSE(document.IsModified());

    // A change after an undo drops what could be redone: the generated state is gone for good.
    document.Undo();
    document.Add(u"Rabatt: Currency"_s, {}, vPublic);
    EXPECT_FALSE(document.CanRedo());
    document.Undo();
    EXPECT_TRUE(document.IsModified());
}

TEST_F(UndoTest, aClassOpenedFromAUnitComesWithWhatItLeftOutUntilTheNextLoad) {
    TClassEntries opened;
    opened.HeadingText = u"TPanel = class(TCustomPanel)"_s;
    opened.Properties = {P(u"Caption: string"_s, vPublished)};
    opened.NotTaken = {u"procedure Paint; override;"_s, u"FCanvas: TCanvas;"_s};
    const QString unitPath = dir.filePath(u"Panels.pas"_s);
    document.LoadClass(opened, unitPath);
    EXPECT_EQ(document.NotTaken(), opened.NotTaken);
    EXPECT_EQ(document.OpenFileName(), u"Panels.pas"_s);

    ASSERT_TRUE(document.Load(WriteProject(u"Kasse.qbp"_s, u"Kasse"_s, {})));
    EXPECT_TRUE(document.NotTaken().isEmpty());
    document.Undo();
    EXPECT_EQ(document.NotTaken(), opened.NotTaken);
    EXPECT_EQ(document.HeadingPreset(), opened.HeadingText);

    // Generated into its own unit the class keeps the list; into another file it loses it.
    document.Generate(*ParseClassHeading(u"TPanel(TCustomPanel)"_s), dir.filePath(u"Other.pas"_s));
    EXPECT_TRUE(document.NotTaken().isEmpty());
}

// Any mix of changes, undone to the start and redone to the end, passes through the same states.
TEST_F(UndoTest, randomChangesAreUndoneAndRedoneThroughTheSameStates) {
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    const QString project =
        WriteProject(u"P.qbp"_s, u"aus der Datei"_s, {P(u"Loaded: Integer"_s, vPublic)});
    QList<TState> states = {StateOf(document)};
    for (int i = 0; i < 300; ++i) {
        const int kind = random.bounded(6);
        const qsizetype properties = document.Properties().size();
        const qsizetype methods = document.Methods().size();
        if (kind == 0) {
            document.Add(u"P%1: Integer"_s.arg(i),
                         random.bounded(2) ? u"procedure M%1"_s.arg(i) : u""_s,
                         static_cast<TVisibility>(random.bounded(4)));
        } else if (kind == 1 && properties > 0) {
            document.TakeProperty(random.bounded(properties));
        } else if (kind == 2 && methods > 0) {
            document.RemoveMethod(random.bounded(methods));
        } else if (kind == 3) {
            // Typing at a random place, or removing a character there.
            QString text = document.Description();
            const auto at = random.bounded(text.size() + 1);
            if (random.bounded(3) == 0 && at < text.size())
                text.remove(at, 1);
            else
                text.insert(at, QChar(u'a' + random.bounded(3)));
            document.SetDescription(text);
        } else if (kind == 4 && random.bounded(10) == 0) {
            ASSERT_TRUE(document.Load(project));
        } else if (kind == 5 && document.CanUndo() && random.bounded(4) == 0) {
            // An undo goes back to a state seen before; the next change drops what it undid.
            document.Undo();
            qsizetype back = states.size() - 1;
            while (back > 0 && states.at(back) != StateOf(document))
                --back;
            ASSERT_EQ(states.at(back), StateOf(document)) << "seed " << seed;
            states.resize(back + 1);
            continue;
        }
        if (StateOf(document) != states.last())
            states.append(StateOf(document));
    }
    // Where the changes end with an undo, a last change drops what is left to redo: redone to
    // the end, the class is then where the changes left it.
    if (document.CanRedo()) {
        document.Add(u"Last: Integer"_s, {}, TVisibility::vPublic);
        states.append(StateOf(document));
    }
    ASSERT_FALSE(document.CanRedo()) << "seed " << seed;
    // Typing merges into one step, so the states passed on the way back are some of those seen.
    qsizetype at = states.size() - 1;
    while (document.CanUndo()) {
        document.Undo();
        const TState now = StateOf(document);
        while (at > 0 && states.at(at) != now)
            --at;
        ASSERT_EQ(states.at(at), now) << "seed " << seed;
    }
    EXPECT_EQ(StateOf(document), states.first()) << "seed " << seed;
    while (document.CanRedo())
        document.Redo();
    EXPECT_EQ(StateOf(document), states.last()) << "seed " << seed;
}
