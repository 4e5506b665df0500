/*
 * Leads from a class in the document to a written unit by way of the user's answers. GenerateUnit
 * lets the document prepare a TUnitWrite, prepares it again when an answer changes what is to be
 * written, and hands the last one to WriteGenerated. The questions come in a fixed order: changes
 * on both sides, an unreadable file, the view of the changed lines, the project file. So the lines
 * the user confirms come from the plan that is written. MayGenerateOverrides is a separate
 * question, which GenerateUnit does not ask itself.
 */
#include "ui/UnitGenerating.h"

#include "document/ClassDocument.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

using TUnitWrite = TClassDocument::TUnitWrite;

// What a change to a unit that is there does: the counts of the entries and what else changes;
// 'written' tells whether it is said before or after the unit was written.
QString ChangeSummary(const TUnitWrite& write, bool written) {
    // A replacement of the whole file returns here, so the counts, the added class and the kept
    // bodies are told only for the other kinds.
    if (write.Kind == TUnitWrite::TKind::Replace)
        return written ? u"Die Datei wurde durch die neue Unit ersetzt."_s
                       : u"Die Datei ist keine lesbare Delphi-Unit und wird ganz durch die neue "
                         u"Unit ersetzt."_s;
    const TClassDocument::TEntryCounts& counts = write.Counts;
    QString text = u"Einträge: %1 hinzugefügt, %2 geändert, %3 entfernt."_s.arg(counts.Added)
                       .arg(counts.Changed)
                       .arg(counts.Removed);
    if (write.ClassAdded)
        text += (written ? u"\r\nDie Klasse %1 stand nicht in der Unit und wurde hinzugefügt."_s
                         : u"\r\nDie Klasse %1 steht nicht in der Unit und wird hinzugefügt."_s)
                    .arg(write.Heading.Name);
    // Both texts go into one arg call, which fills the markers in a single pass: a "%1" inside a
    // joined name would not be taken for a marker.
    if (!counts.KeptBodies.isEmpty())
        text += u"\r\nDer Code entfernter Methoden bleibt in der Unit erhalten, im Block "
                u"{$IFDEF %1}: %2"_s.arg(TClassDocument::KeptBodySymbol(),
                                         counts.KeptBodies.join(u", "_s));
    return text;
}

QString WrittenMessage(const TUnitWrite& write, const TClassDocument::TGenerateOutcome& outcome) {
    const bool updated = write.Kind == TUnitWrite::TKind::Update;
    QString text =
        (updated ? u"Unit aktualisiert:"_s : u"Erfolgreich generiert:"_s) +
        u"\r\n- Delphi Unit: %1\r\n- Projektdatei: %2"_s.arg(
            QFileInfo(write.UnitPath).fileName(), QFileInfo(outcome.ProjectPath).fileName());
    // The project file is named in either case; this addition tells that it was left as it was.
    if (write.KeepsProject)
        text += u" (nicht ersetzt)"_s;
    if (updated)
        text += u"\r\n"_s + ChangeSummary(write, true);
    if (outcome.UnitUnchanged)
        text += u"\r\nDie Unit ist unverändert geblieben."_s;
    if (!outcome.PreviousVersion.isEmpty())
        text += u"\r\nVorherige Fassung: "_s + QDir::toNativeSeparators(outcome.PreviousVersion);
    return text;
}

} // namespace

bool MayGenerateOverrides(const TClassDocument& document, TDialogs& dialogs,
                          const TClassHeading& heading) {
    const QStringList overrides = document.OverridesWithoutAncestor(heading);
    // The dialog opens only when the list has entries, as || stops at an empty one. False
    // therefore always means that the user said no.
    return overrides.isEmpty() ||
           dialogs.AskYesNo(
               u"Die Klasse hat keine Basisklasse, überschreibt aber: %1. Ohne Basisklasse lässt "
               u"sich die Unit nicht übersetzen. Bitte die Basisklasse im Klassennamen angeben, "
               u"z.B. \"TMyThread(TThread)\". Trotzdem schreiben?"_s.arg(overrides.join(u", "_s)));
}

void GenerateUnit(TClassDocument& document, TDialogs& dialogs, const TClassHeading& heading,
                  const QString& unitPath) {
    TUnitWrite write = document.PrepareGenerate(heading, unitPath);
    const QString fileName = QFileInfo(unitPath).fileName();
    // What changed in the unit and in Quorbel alike: the user says which to keep.
    if (!write.Undecided.isEmpty()) {
        // The answers are gathered by key until every conflict is decided; cancelling at a later
        // one drops the earlier answers as well.
        QHash<QString, bool> keepOwn;
        for (const TChangedOnBothSides& changed : std::as_const(write.Undecided)) {
            const std::optional<bool> own = dialogs.AskYesNoCancel(
                u"In \"%1\" wurde %2 geändert, seit die Klasse von dort geöffnet oder zuletzt "
                u"generiert wurde, und in Quorbel auch. Die Fassung aus Quorbel behalten?\r\n"
                u"Ja: die Fassung aus Quorbel. Nein: die Fassung der Unit. Abbrechen: nichts "
                u"schreiben."_s.arg(fileName, changed.What));
            // This tests whether there is an answer at all. "Nein" is an optional that holds
            // false, so it passes and is stored below.
            if (!own)
                return;
            keepOwn.insert(changed.Key, *own);
        }
        // The third argument stays false here, so a file that is no readable unit still leads to
        // the question below.
        write = document.PrepareGenerate(heading, unitPath, false, keepOwn);
    }
    if (write.Kind == TUnitWrite::TKind::Unreadable) {
        if (!dialogs.AskYesNo(u"Die Datei \"%1\" ist keine lesbare Delphi-Unit. Soll sie ersetzt "
                              u"werden?"_s.arg(fileName)))
            return;
        write = document.PrepareGenerate(heading, unitPath, true);
    }
    // A file that is there changes only once the user has seen how.
    if (write.ChangesFile() &&
        !dialogs.ConfirmUnitChange(fileName, ChangeSummary(write, false), write.ChangeRows()))
        return;
    // The project file of another class is replaced only where the user says so.
    if (!write.ProjectOfClass.isEmpty())
        write.KeepsProject = !dialogs.AskYesNo(
            u"Die Projektdatei \"%1\" gehört zur Klasse %2. Soll sie durch %3 ersetzt werden?"_s
                .arg(QFileInfo(write.ProjectPath).fileName(), write.ProjectOfClass, heading.Name));
    // WriteGenerated runs before the message can be shown, so the text tells of a finished write;
    // if it throws, no message of success appears.
    dialogs.ShowMessage(WrittenMessage(write, document.WriteGenerated(write)));
}
