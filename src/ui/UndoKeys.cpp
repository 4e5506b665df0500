#include "ui/UndoKeys.h"

#include <QKeyEvent>
#include <QLineEdit>

TUndoKey UndoKeyOf(const QKeyEvent& event) {
    const QKeyCombination key = event.keyCombination();
    if (key == QKeyCombination(Qt::ControlModifier, Qt::Key_Z))
        return TUndoKey::Undo;
    if (key == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
        key == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z))
        return TUndoKey::Redo;
    return TUndoKey::None;
}

bool TUndoKeysToWindow::eventFilter(QObject* watched, QEvent* event) {
    // A shortcut fires unless the focused widget accepts this event first, as text fields do
    // for their own undo keys; taking it here leaves it unaccepted.
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const TUndoKey key = UndoKeyOf(*static_cast<QKeyEvent*>(event));
    if (key == TUndoKey::None)
        return false;
    if (const auto* field = qobject_cast<QLineEdit*>(watched))
        return key == TUndoKey::Undo ? !field->isUndoAvailable() : !field->isRedoAvailable();
    return true;
}
