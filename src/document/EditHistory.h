// The changes of the class that can be undone and redone, in the order they were made, and
// which of them reaches the state that was last generated or loaded.
#pragma once

#include "document/OutsideChanges.h"
#include "entries/Entries.h"

#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

// An Add: the entries it put at the end of their lists.
struct TAddStep {
    std::optional<TPropertyInfo> Property;
    std::optional<TMethodInfo> Method;
};

// An entry taken out of its list: by "Löschen", or by "Ändern" into its entry field.
struct TTakeStep {
    std::variant<TPropertyInfo, TMethodInfo> Entry;
    qsizetype Index = 0;
    bool IntoField = false;
};

// Typing in the description. Typing that goes on where the last keystroke left off is one step,
// as a text field keeps it: characters typed one after another, or removed one after another by
// Backspace or Del; a replaced selection starts a new step, and so does typing elsewhere.
class TDescriptionStep {
public:
    TDescriptionStep(const QString& before, const QString& after);

    // Takes the change from After() to 'text' into this step if it goes on with its typing.
    bool Continue(const QString& text);

    const QString& Before() const { return FBefore; }
    const QString& After() const { return FAfter; }

private:
    enum class TTyping : std::uint8_t { Inserting, Removing };

    QString FBefore;
    QString FAfter;
    TTyping FTyping = TTyping::Inserting;
    // Inserting: the text typed so far, as a span of FAfter. Removing: where the removals
    // meet.
    qsizetype FStart = 0;
    qsizetype FEnd = 0;
};

// The class as a Load replaces it: everything the user gets back when the Load is undone.
struct TClassContent {
    QString Description;
    TPropertyList Properties;
    TMethodList Methods;
    QString HeadingPreset;
    QString UnitPath;
    QString ProjectPath;
    QStringList NotTaken;
    // The class as the unit it came from, or was last generated into, held it then.
    std::optional<TClassBaseline> Baseline;
};

// A Load: the class on the other side of it, before it while it is done and after it while it
// is undone.
struct TLoadStep {
    TClassContent Other;
};

using TEditStep = std::variant<TAddStep, TTakeStep, TDescriptionStep, TLoadStep>;

class TEditHistory {
public:
    bool CanUndo() const { return FDone > 0; }
    bool CanRedo() const { return FDone < FSteps.size(); }

    // Adds a step after those done, and gives it back to be carried out; the steps undone
    // before it can no longer be redone.
    TEditStep& Push(TEditStep step);
    // The step done last, to be undone, and the one to be redone; each moves the place.
    TEditStep& Undo();
    TEditStep& Redo();
    // The step done last, where another change may go on with it: none when the state after it
    // is the one last generated, which must stay reachable as it was.
    TEditStep* Continuable();

    // The state now is the one that was generated or loaded.
    void MarkClean() { FClean = FDone; }
    bool IsClean() const { return FClean == FDone; }

private:
    std::vector<TEditStep> FSteps;
    std::size_t FDone = 0;
    // How many steps were done when the state was last generated or loaded; none when that
    // state was dropped from the history.
    std::optional<std::size_t> FClean = 0;
};
