// A dialog that offers a list of texts to choose one from: the first is selected, Enter, a
// double click or "OK" takes the selected one, "Abbrechen" and Escape take none.
#pragma once

#include <QDialog>

class QListWidget;

class TChoiceDialog : public QDialog {
    Q_OBJECT

public:
    TChoiceDialog(QWidget* parent, const QString& caption, const QString& prompt,
                  const QStringList& choices);

    // The row of the selected choice.
    qsizetype Chosen() const;

private:
    QListWidget* FList = nullptr;
};
