// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z undo and redo the changes of the class, also while a text
// field has the focus; a field holds on to them only while it has typing of its own to undo.
#pragma once

#include <QObject>

class QKeyEvent;

enum class TUndoKey : std::uint8_t { None, Undo, Redo };

// Which of the keys 'event' is.
TUndoKey UndoKeyOf(const QKeyEvent& event);

// Installed on a text field, it leaves the undo keys to the window's shortcuts. A line edit keeps
// them while its own typing can be undone or redone; the description has no history of its own,
// its typing is part of the class's.
class TUndoKeysToWindow final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
