// The dialog that shows how Generate would change a unit that is there, before anything is
// written: a summary above the changed lines, "Schreiben" to write, "Abbrechen" to leave the
// file as it is.
#pragma once

#include <QDialog>

class QPlainTextEdit;

class TUnitChangeDialog : public QDialog {
    Q_OBJECT

public:
    // 'diffRows' as DiffRows gives them: hunk headings and lines marked "-", "+" or " ".
    TUnitChangeDialog(QWidget* parent, const QString& fileName, const QString& summary,
                      const QStringList& diffRows);

private:
    void ShowRows(const QStringList& rows);

    QPlainTextEdit* FChanges = nullptr;
};
