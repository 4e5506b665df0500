// The main window: it owns the class model, builds its controls in code and runs one handler
// per command.
#pragma once

#include "model/Entries.h"
#include "model/MemberLines.h"

#include <QWidget>

#include <optional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TDialogs;

class TfrmQuorbelForm : public QWidget {
    Q_OBJECT

public:
    explicit TfrmQuorbelForm(TDialogs& dialogs, QWidget* parent = nullptr);

    const TPropertyList& Properties() const { return FProperties; }
    const TMethodList& Methods() const { return FMethods; }

    // The description as the model sees it: lines separated by CR LF.
    QString DescriptionText() const;
    void SetDescriptionText(const QString& text);

    // Replaces the whole model; a missing description leaves the memo's text as it is.
    void ReplaceModel(const std::optional<QString>& description, TPropertyList properties,
                      TMethodList methods);

    void RefreshLists();

    // The commands.
    void BtnUpdateClick();
    void BtnChangeClick();
    void BtnDeleteClick();
    void BtnSaveClick();
    void BtnLoadClick();
    void BtnExitClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void CreateTopPanel();
    void CreateBottomPanel();
    void CreateLeftPanel();
    void CreateCenterPanel();
    void WireCommands();
    void LayOut();

    TFilterFlags FilterFlags() const;
    TVisibility SelectedVisibility() const;
    void SelectVisibility(TVisibility v);
    // The entry behind the selected line of a member list, if a line is selected.
    static std::optional<qsizetype> SelectedEntry(const QListWidget* list,
                                                  const QList<qsizetype>& lineEntries);

    QWidget* PnlTop = nullptr;
    QWidget* PnlLeft = nullptr;
    QWidget* PnlCenter = nullptr;
    QWidget* PnlBottom = nullptr;
    QLabel* LblDescription = nullptr;
    QPlainTextEdit* MemDescription = nullptr;
    QLabel* LblPropName = nullptr;
    QLineEdit* EdtPropName = nullptr;
    QLabel* LblMethodName = nullptr;
    QLineEdit* EdtMethodName = nullptr;
    QGroupBox* GrpVisibility = nullptr;
    QButtonGroup* FVisibilityButtons = nullptr;
    QLabel* LblPropList = nullptr;
    QListWidget* LstProperties = nullptr;
    QLabel* LblMethodList = nullptr;
    QListWidget* LstMethods = nullptr;
    QListWidget* GrpFilters = nullptr;
    QPushButton* BtnLoad = nullptr;
    QPushButton* BtnSave = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnChange = nullptr;
    QPushButton* BtnUpdate = nullptr;
    QPushButton* BtnExit = nullptr;

    TPropertyList FProperties;
    TMethodList FMethods;
    // Which entry each shown line belongs to, by row.
    QList<qsizetype> FPropertyLineEntries;
    QList<qsizetype> FMethodLineEntries;
    // The description as it came from a file, until the user edits the memo: the text widget
    // normalises line breaks and some characters, and a description read back unchanged must
    // stay the same text code unit for code unit.
    std::optional<QString> FDescriptionFromFile;

    TDialogs& FDialogs;
};
