/*
 * Asks before typed work is lost or left behind; both functions answer true without a dialog when
 * nothing is at stake.
 */
#include "ui/UnsavedChanges.h"

#include "document/ClassDocument.h"
#include "ui/Dialogs.h"

using namespace Qt::StringLiterals;

bool MayDiscardChanges(const TClassDocument& document, TDialogs& dialogs,
                       const QStringList& pendingTexts) {
    // A changed class or a pending text is enough by itself to ask; the || skips the dialog when
    // there is neither.
    return (!document.IsModified() && pendingTexts.isEmpty()) ||
           dialogs.AskYesNo(u"Die Änderungen an der Klasse wurden nicht gespeichert. Verwerfen?"_s);
}

bool MayGenerateWithout(TDialogs& dialogs, const QStringList& pendingTexts) {
    return pendingTexts.isEmpty() ||
           dialogs.AskYesNo(u"In den Eingabefeldern steht Text, der noch nicht hinzugefügt "
                            u"wurde:\r\n%1\r\n\r\nOhne diesen Text fortfahren?"_s.arg(
                                pendingTexts.join(u"\r\n"_s)));
}
