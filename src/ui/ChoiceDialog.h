// A dialog that offers a list of texts to choose one from: the first is selected, Enter, a
// double click or "OK" takes the selected one, "Abbrechen" and Escape take none. A filter field
// above the list, focused when it opens, keeps the choices that contain what is typed, letter
// case aside; Enter there takes the selected one or the only one left.
#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class TChoiceDialog : public QDialog {
    Q_OBJECT

public:
    TChoiceDialog(QWidget* parent, const QString& caption, const QString& prompt,
                  const QStringList& choices);

    // The row of the selected choice among all of them; -1 where none is.
    qsizetype Chosen() const;

private:
    void Filter(const QString& text);

    QLineEdit* FFilter = nullptr;
    QListWidget* FList = nullptr;
    QPushButton* FOk = nullptr;
};
