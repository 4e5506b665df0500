#include "ui/UnitGenerating.h"

#include "document/ClassDocument.h"
#include "generator/AncestorOverrides.h"
#include "ui/Dialogs.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString UpdatedMessage(const TClassDocument::TGenerateOutcome& outcome, const QString& unitPath,
                       const QString& className) {
    const TUpdateCounts& counts = outcome.Counts;
    QString text =
        u"Unit aktualisiert:\r\n- Delphi Unit: %1\r\n- Projektdatei: %2\r\n"
        u"Einträge: %3 hinzugefügt, %4 geändert, %5 entfernt."_s
            .arg(QFileInfo(unitPath).fileName(), QFileInfo(outcome.ProjectPath).fileName())
            .arg(counts.Added)
            .arg(counts.Changed)
            .arg(counts.Removed);
    if (outcome.ClassAdded)
        text +=
            u"\r\nDie Klasse %1 stand nicht in der Unit und wurde hinzugefügt."_s.arg(className);
    if (!counts.KeptBodies.isEmpty())
        text +=
            u"\r\nDer Code entfernter Methoden bleibt in der Unit erhalten, im Block "
            u"{$IFDEF %1}: %2"_s.arg(kKeptBodySymbol.toString(), counts.KeptBodies.join(u", "_s));
    return text;
}

} // namespace

bool MayGenerateOverrides(const TClassDocument& document, TDialogs& dialogs,
                          const TClassHeading& heading) {
    const QStringList overrides = OverridesWithoutAncestor(heading, document.Methods());
    return overrides.isEmpty() ||
           dialogs.AskYesNo(
               u"Die Klasse hat keine Basisklasse, überschreibt aber: %1. Ohne Basisklasse lässt "
               u"sich die Unit nicht übersetzen. Bitte die Basisklasse im Klassennamen angeben, "
               u"z.B. \"TMyThread(TThread)\". Trotzdem schreiben?"_s.arg(overrides.join(u", "_s)));
}

void GenerateUnit(TClassDocument& document, TDialogs& dialogs, const TClassHeading& heading,
                  const QString& unitPath) {
    using TKind = TClassDocument::TGenerateOutcome::TKind;
    TClassDocument::TGenerateOutcome outcome = document.Generate(heading, unitPath);
    if (outcome.Kind == TKind::Unreadable) {
        if (!dialogs.AskYesNo(u"Die Datei \"%1\" ist keine lesbare Delphi-Unit. Soll sie ersetzt "
                              u"werden?"_s.arg(QFileInfo(unitPath).fileName())))
            return;
        outcome = document.Generate(heading, unitPath, true);
    }
    if (outcome.Kind == TKind::Updated) {
        dialogs.ShowMessage(UpdatedMessage(outcome, unitPath, heading.Name));
        return;
    }
    dialogs.ShowMessage(u"Erfolgreich generiert:\r\n- Delphi Unit: %1\r\n- Projektdatei: %2"_s.arg(
        QFileInfo(unitPath).fileName(), QFileInfo(outcome.ProjectPath).fileName()));
}
