/*
 * Tallies a planned class change for display and carries it out on the text. Both functions walk
 * the same steps in order: counting reads only decisions and entry numbers, while applying reads
 * only the edits and passes them to TTextEdits.
 */
#include "update/ClassChange.h"

#include <optional>

TUpdateCounts TClassChange::Counts() const {
    TUpdateCounts counts;
    for (const TChangeStep& step : FSteps) {
        switch (step.Decision) {
        case TDecision::Insert:
        case TDecision::AddClass:
            counts.Added += step.Entries;
            break;
        case TDecision::Replace:
        case TDecision::MoveAway:
            // An Insert that follows a MoveAway must carry 0 entries, or the moved entry counts as
            // added too.
            counts.Changed += step.Entries;
            break;
        case TDecision::Remove:
            counts.Removed += step.Entries;
            break;
        case TDecision::KeepBody:
            counts.KeptBodies.append(step.Subject);
            ++counts.BodyChanges;
            break;
        case TDecision::RemoveBody:
        case TDecision::NewHeader:
        case TDecision::AddStub:
        case TDecision::RestoreBody:
            ++counts.BodyChanges;
            break;
        default:
            break;
        }
    }
    return counts;
}

void ApplyClassChange(const TClassChange& change, TTextEdits& edits) {
    // Lines waiting to go in, so that the next lines at their anchor join them.
    std::optional<TPlannedEdit> pending;
    const auto flush = [&] {
        if (!pending)
            return;
        if (pending->Form == TEditForm::LinesBefore)
            edits.InsertLinesBefore(pending->Begin, pending->Lines);
        else
            edits.InsertLinesAfter(pending->Begin, pending->Lines);
        pending.reset();
    };
    for (const TChangeStep& step : change.Steps()) {
        for (const TPlannedEdit& edit : step.Edits) {
            const bool isLines =
                edit.Form == TEditForm::LinesBefore || edit.Form == TEditForm::LinesAfter;
            // Joining works across steps: one line, then two more, before position 120 become a
            // single insert of three.
            if (isLines && pending && pending->Form == edit.Form && pending->Begin == edit.Begin) {
                pending->Lines.append(edit.Lines);
                continue;
            }
            // Waiting lines go in before any other edit, which keeps the plan's order.
            flush();
            if (isLines)
                pending = edit;
            else if (edit.Form == TEditForm::RemoveLines)
                edits.RemoveLines(edit.Begin, edit.End);
            else
                edits.Replace(edit.Begin, edit.End, edit.Lines.value(0));
        }
    }
    // No later edit pushes out the last block, so without this it would be lost.
    flush();
}
