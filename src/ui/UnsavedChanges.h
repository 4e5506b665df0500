// Before the window throws away what the class document holds (Beenden, the window's close
// button, Laden...), it asks, where anything changed since the last Generate or Load.
#pragma once

class TClassDocument;
class TDialogs;

// True when nothing changed, or the user agrees to discard the changes.
bool MayDiscardChanges(const TClassDocument& document, TDialogs& dialogs);
