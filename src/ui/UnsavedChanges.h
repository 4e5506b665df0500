// Before the window throws away work (Beenden, the window's close button, Laden...), it asks,
// where the class changed since the last Generate or Load or an entry field holds text that
// was not added; Generate asks before it leaves such text behind.
#pragma once

#include <QStringList>

class TClassDocument;
class TDialogs;

// True when there is no such work, or the user agrees to discard it. 'pendingTexts' are the
// entry fields' texts that were not added.
bool MayDiscardChanges(const TClassDocument& document, TDialogs& dialogs,
                       const QStringList& pendingTexts);

// True when no entry field holds text, or the user agrees to generate without it.
bool MayGenerateWithout(TDialogs& dialogs, const QStringList& pendingTexts);
