#include "document/EditHistory.h"

#include <algorithm>

namespace {

// Where two texts differ: the one span of 'from' that 'to' replaces, found from both ends.
struct TTextEdit {
    qsizetype At = 0;
    qsizetype Removed = 0;
    qsizetype Inserted = 0;
};

TTextEdit EditBetween(const QString& from, const QString& to) {
    const qsizetype shorter = std::min(from.size(), to.size());
    qsizetype prefix = 0;
    while (prefix < shorter && from.at(prefix) == to.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           from.at(from.size() - 1 - suffix) == to.at(to.size() - 1 - suffix))
        ++suffix;
    return {prefix, from.size() - prefix - suffix, to.size() - prefix - suffix};
}

} // namespace

// A replaced selection starts a step of typing: whatever is typed right after it goes on with
// it.
TDescriptionStep::TDescriptionStep(const QString& before, const QString& after)
    : FBefore(before), FAfter(after) {
    const TTextEdit edit = EditBetween(before, after);
    FTyping = edit.Inserted > 0 ? TTyping::Inserting : TTyping::Removing;
    FStart = edit.At;
    FEnd = edit.At + edit.Inserted;
}

bool TDescriptionStep::Continue(const QString& text) {
    const TTextEdit edit = EditBetween(FAfter, text);
    if (edit.Removed > 0 && edit.Inserted > 0)
        return false;
    if (edit.Inserted > 0) {
        // Where a character repeats, the place found may lie a little to the right of where it
        // was typed: a place inside the span typed so far still goes on with it.
        if (FTyping != TTyping::Inserting || edit.At < FStart || edit.At > FEnd)
            return false;
        FEnd += edit.Inserted;
    } else {
        const bool meets = edit.At <= FStart && FStart <= edit.At + edit.Removed;
        if (FTyping != TTyping::Removing || !meets)
            return false;
        FStart = edit.At;
    }
    FAfter = text;
    return true;
}

TEditStep& TEditHistory::Push(TEditStep step) {
    FSteps.erase(FSteps.begin() + static_cast<std::ptrdiff_t>(FDone), FSteps.end());
    if (FClean && *FClean > FDone)
        FClean.reset();
    ++FDone;
    return FSteps.emplace_back(std::move(step));
}

TEditStep& TEditHistory::Undo() {
    return FSteps.at(--FDone);
}

TEditStep& TEditHistory::Redo() {
    return FSteps.at(FDone++);
}

TEditStep* TEditHistory::Continuable() {
    if (FDone == 0 || FDone != FSteps.size() || IsClean())
        return nullptr;
    return &FSteps.at(FDone - 1);
}
