#include "ui/UnsavedChanges.h"

#include "document/ClassDocument.h"
#include "ui/Dialogs.h"

using namespace Qt::StringLiterals;

bool MayDiscardChanges(const TClassDocument& document, TDialogs& dialogs) {
    return !document.IsModified() ||
           dialogs.AskYesNo(u"Die Änderungen an der Klasse wurden nicht gespeichert. Verwerfen?"_s);
}
