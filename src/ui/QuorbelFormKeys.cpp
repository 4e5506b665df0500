// The window's keys and what the window shows beside the lists as the document changes.
#include "ui/QuorbelForm.h"

#include "ui/UndoKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

using namespace Qt::StringLiterals;

// Every command from the keyboard. Enter in an entry field adds; in a member list, Del removes
// the entry and Enter or a double click takes it back into its field, each acting on the entry
// of the list it was given in. Window-wide: Ctrl+O loads, Ctrl+G and Ctrl+S generate, Ctrl+Q
// ends, each as its button does; Ctrl+Z undoes a change of the class, Ctrl+Y and Ctrl+Shift+Z
// redo it.
void TfrmQuorbelForm::WireKeys() {
    for (QLineEdit* field : {EdtPropName, EdtMethodName})
        connect(field, &QLineEdit::returnPressed, BtnUpdate, &QPushButton::click);
    const auto wireList = [this](QListView* list, QListView* other) {
        const auto inThisList = [list, other](QPushButton* button) {
            return [list, other, button] {
                if (!list->selectionModel()->hasSelection())
                    return;
                other->clearSelection();
                button->click();
            };
        };
        const auto key = [this, list](const QKeySequence& sequence, const auto& action) {
            auto* shortcut = new QShortcut(sequence, list);
            shortcut->setContext(Qt::WidgetShortcut);
            connect(shortcut, &QShortcut::activated, this, action);
        };
        key(QKeySequence(Qt::Key_Delete), inThisList(BtnDelete));
        key(QKeySequence(Qt::Key_Return), inThisList(BtnChange));
        key(QKeySequence(Qt::Key_Enter), inThisList(BtnChange));
        connect(list, &QAbstractItemView::doubleClicked, this, inThisList(BtnChange));
    };
    wireList(LstProperties, LstMethods);
    wireList(LstMethods, LstProperties);
    const auto windowKey = [this](const QKeySequence& sequence, QPushButton* button) {
        connect(new QShortcut(sequence, this), &QShortcut::activated, button, &QPushButton::click);
    };
    windowKey(QKeySequence(Qt::CTRL | Qt::Key_O), BtnLoad);
    windowKey(QKeySequence(Qt::CTRL | Qt::Key_G), BtnSave);
    windowKey(QKeySequence(Qt::CTRL | Qt::Key_S), BtnSave);
    windowKey(QKeySequence(Qt::CTRL | Qt::Key_Q), BtnExit);
    const auto historyKey = [this](const QKeySequence& sequence, void (TClassDocument::*step)()) {
        TClassDocument* document = &FDocument;
        connect(new QShortcut(sequence, this), &QShortcut::activated, this,
                [this, document, step] { RunCommand([document, step] { (document->*step)(); }); });
    };
    historyKey(QKeySequence(Qt::CTRL | Qt::Key_Z), &TClassDocument::Undo);
    historyKey(QKeySequence(Qt::CTRL | Qt::Key_Y), &TClassDocument::Redo);
    historyKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &TClassDocument::Redo);
    auto* undoKeys = new TUndoKeysToWindow(this);
    for (QWidget* field :
         {static_cast<QWidget*>(MemDescription), static_cast<QWidget*>(EdtPropName),
          static_cast<QWidget*>(EdtMethodName)})
        field->installEventFilter(undoKeys);
}

// An entry taken back for "Ändern" goes into its field with its visibility chosen; undone, it
// leaves the field empty again.
void TfrmQuorbelForm::WireEntryFields() {
    const auto fieldOf = [this](TEntryKind kind) {
        return kind == TEntryKind::Property ? EdtPropName : EdtMethodName;
    };
    connect(&FDocument, &TClassDocument::EntryIntoField, this,
            [this, fieldOf](TEntryKind kind, const QString& text, TVisibility visibility) {
                // The next typing goes on in the field, after the text.
                QLineEdit* field = fieldOf(kind);
                field->setText(text);
                SelectVisibility(visibility);
                field->setFocus(Qt::OtherFocusReason);
                field->end(false);
            });
    connect(&FDocument, &TClassDocument::EntryFieldEmptied, this,
            [fieldOf](TEntryKind kind) { fieldOf(kind)->setText({}); });
}

// What the class opened last left in its unit stays named under the lists, each member in the
// tooltip and for screen readers, until the next Load or a Generate into another file.
void TfrmQuorbelForm::ShowNotTaken() {
    const QStringList& notTaken = FDocument.NotTaken();
    LblNotTaken->setVisible(!notTaken.isEmpty());
    if (notTaken.isEmpty())
        return;
    LblNotTaken->setText(
        notTaken.size() == 1
            ? u"Nicht übernommen: 1 Mitglied (bleibt in der Unit unverändert)"_s
            : u"Nicht übernommen: %1 Mitglieder (bleiben in der Unit unverändert)"_s.arg(
                  notTaken.size()));
    const QString members = notTaken.join(u'\n');
    LblNotTaken->setToolTip(members);
    LblNotTaken->setAccessibleDescription(members);
}
