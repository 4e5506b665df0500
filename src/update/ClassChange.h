// The change of one class in its unit as a value: what becomes of each declaration and body, in
// the order it was decided, and where what is new goes. It is planned in full before any text
// is touched; applying it turns each decision into its edits of the text.
#pragma once

#include "update/TextEdits.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

enum class TDecision : std::uint8_t {
    // The class line and the lines around it.
    Rename,
    NewTypeParameters, // "<TKey; TValue: class>" after the name, rewritten, added or removed
    NewAncestry,
    NewComment,      // the comment above the class rewritten, removed or added
    TypeInformation, // {$M+} above the class for its published members, {$M-} after it
    // A declaration of the class.
    Keep,     // stays as it is where it is
    Replace,  // rewritten at its place
    MoveAway, // leaves its place for its new section; an Insert of it follows
    Remove,
    Insert,     // goes in before or after an anchor: new, or moved there
    NewSection, // a section word of its own for what goes into it; "end" for a class that had
                // no body
    // A method body.
    KeepBody,   // its method goes, its code stays in a block the compiler skips
    RemoveBody, // still what the generator wrote: goes with its method
    NewHeader,  // its method's parameters or result changed
    AddStub,
    RestoreBody, // its method is back: its code leaves the block the compiler skips
    // A class the unit does not have: its declaration, and its bodies.
    AddClass,
};

enum class TEditForm : std::uint8_t { Replace, RemoveLines, LinesBefore, LinesAfter };

// One edit of the text, in the forms TTextEdits knows.
struct TPlannedEdit {
    TEditForm Form = TEditForm::Replace;
    qsizetype Begin = 0;
    qsizetype End = 0;
    // Replace: the one new text; LinesBefore and LinesAfter: the lines without line ends.
    QStringList Lines;
};

struct TChangeStep {
    TDecision Decision = TDecision::Keep;
    // What it is about: a declaration's key ("m:procedure run(integer)", "p:count",
    // "f:fcount"), a body's "TFoo.Run", a section's word, the class's name.
    QString Subject;
    QList<TPlannedEdit> Edits;
    // The entries the user sees added, changed or removed by it.
    int Entries = 0;
    // Where what is new goes: "after m:procedure clear()", "before public", "before end",
    // "after TFoo.Run"; empty for the other decisions.
    QString Anchor;

    // Whether it puts something new into the text, at its first edit's place.
    bool PutsIn() const {
        return !Edits.isEmpty() &&
               (Decision == TDecision::Insert || Decision == TDecision::NewSection ||
                Decision == TDecision::AddStub);
    }
};

struct TUpdateCounts {
    // Entries added, changed (their declaration or visibility) and removed.
    int Added = 0;
    int Changed = 0;
    int Removed = 0;
    // "TFoo.Run": bodies of removed methods that hold code written since they were generated;
    // they stay in the unit, in a block the compiler skips.
    QStringList KeptBodies;
    // Method bodies added, removed (or kept in that block) and given a new heading.
    int BodyChanges = 0;
};

class TClassChange {
public:
    static TPlannedEdit ReplaceText(qsizetype begin, qsizetype end, const QString& text) {
        return {TEditForm::Replace, begin, end, {text}};
    }
    static TPlannedEdit RemoveLines(qsizetype begin, qsizetype end) {
        return {TEditForm::RemoveLines, begin, end, {}};
    }
    static TPlannedEdit LinesBefore(qsizetype at, const QStringList& lines) {
        return {TEditForm::LinesBefore, at, at, lines};
    }
    static TPlannedEdit LinesAfter(qsizetype at, const QStringList& lines) {
        return {TEditForm::LinesAfter, at, at, lines};
    }

    void Add(TDecision decision, const QString& subject, QList<TPlannedEdit> edits,
             int entries = 0) {
        FSteps.append({decision, subject, std::move(edits), entries, {}});
    }
    void Keep(const QString& subject) { FSteps.append({TDecision::Keep, subject, {}, 0, {}}); }
    // Names the anchor of each step that puts something new in: 'nameAt(at, before)' names
    // what stands at 'at', where the new lines go before or after it.
    template <typename TNameAt> void NameAnchors(TNameAt nameAt) {
        for (TChangeStep& step : FSteps) {
            if (!step.PutsIn())
                continue;
            const TPlannedEdit& edit = step.Edits.constFirst();
            const bool before = edit.Form == TEditForm::LinesBefore;
            step.Anchor = (before ? QStringLiteral("before ") : QStringLiteral("after ")) +
                          nameAt(edit.Begin, before);
        }
    }

    const QList<TChangeStep>& Steps() const { return FSteps; }
    // What the message and the preview tell of the change.
    TUpdateCounts Counts() const;

private:
    QList<TChangeStep> FSteps;
};

// Makes each decision's edits, in the plan's order. Lines that follow each other at one anchor
// go in as one block. Throws TQuorbelError where an edit overlaps one made before.
void ApplyClassChange(const TClassChange& change, TTextEdits& edits);
