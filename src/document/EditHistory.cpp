#include "document/EditHistory.h"

TDescriptionStep::TDescriptionStep(const QString& before, const QString& after)
    : FBefore(before), FAfter(before) {
    if (!Follows(after, true)) {
        // A replaced selection: whatever is typed right after it goes on with it.
        FTyping = TTyping::Inserting;
        FAfter = after;
    }
}

bool TDescriptionStep::Continue(const QString& text) {
    return Follows(text, false);
}

bool TDescriptionStep::Follows(const QString& text, bool first) {
    // The one place where the two texts differ, found from both ends.
    const qsizetype shorter = std::min(FAfter.size(), text.size());
    qsizetype prefix = 0;
    while (prefix < shorter && FAfter.at(prefix) == text.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           FAfter.at(FAfter.size() - 1 - suffix) == text.at(text.size() - 1 - suffix))
        ++suffix;
    const qsizetype removed = FAfter.size() - prefix - suffix;
    const qsizetype inserted = text.size() - prefix - suffix;
    if (removed > 0 && inserted > 0) {
        if (!first)
            return false;
        FStart = prefix;
        FEnd = prefix + inserted;
        return false;
    }
    // Where a character repeats, the place found may lie a little to the right of where it was
    // typed: a place inside the span typed so far still goes on with it.
    if (inserted > 0) {
        if (!first && (FTyping != TTyping::Inserting || prefix < FStart || prefix > FEnd))
            return false;
        if (first)
            FStart = prefix;
        FTyping = TTyping::Inserting;
        FEnd = (first ? prefix : FEnd) + inserted;
    } else {
        const bool meets = prefix <= FStart && FStart <= prefix + removed;
        if (!first && (FTyping != TTyping::Removing || !meets))
            return false;
        FTyping = TTyping::Removing;
        FStart = prefix;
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
