// The main window: it builds its controls in code, shows the class document and hands each
// command to it.
#pragma once

#include "document/ClassDocument.h"
#include "document/MemberLines.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TDialogs;
class TMemberListModel;

class TfrmQuorbelForm : public QWidget {
    Q_OBJECT

public:
    // The window shows 'document' and hands it the commands; the document must outlive it.
    TfrmQuorbelForm(TClassDocument& document, TDialogs& dialogs, QWidget* parent = nullptr);
    ~TfrmQuorbelForm() override;

    // Shows in both member lists the entries that the checked filters choose.
    void RefreshLists();

    // The commands. Each throws TQuorbelError on a failure; the buttons run them through
    // RunCommand, which shows it.
    void BtnUpdateClick();
    void BtnChangeClick();
    void BtnDeleteClick();
    void BtnSaveClick();
    void BtnLoadClick();
    void BtnExitClick();

    // Opens the file the command line names, as "Laden..." would; refuses unknown options and
    // more than one file with a message.
    void OpenAtStart(const QStringList& arguments);

protected:
    void closeEvent(QCloseEvent* event) override;
    // A file dropped on the window opens as "Laden..." would open it.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void CreateControls();
    void CreateTopPanel();
    void CreateBottomPanel();
    void CreateLeftPanel();
    void CreateCenterPanel();
    void WireCommands();
    void WireKeys();
    void WireDescription();
    void WireEntryFields();
    void ShowDescription(const QString& text);
    void ShowNotTaken();
    void ShowStateInTitle();
    void LayOut();
    void PlaceOnScreen(const QMargins& frame);
    void FitFrameOnScreen();
    void FitPropertyLabel();
    void RunCommand(const std::function<void()>& command);

    TFilterFlags FilterFlags() const;
    TVisibility SelectedVisibility() const;
    void SelectVisibility(TVisibility v);
    // After Change and Delete no line of either list is selected, as after the lists are
    // filled anew.
    void ClearSelections();
    // The entry behind the selected line of a member list, if a line is selected.
    static std::optional<qsizetype> SelectedEntry(const QListView* list,
                                                  const TMemberListModel* rows);
    // The memo's text with every line break as CR LF.
    QString MemoText() const;
    // The texts of the entry fields that were not added, trimmed; empty fields left out.
    QStringList PendingEntryTexts() const;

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
    QListView* LstProperties = nullptr;
    QLabel* LblMethodList = nullptr;
    QListView* LstMethods = nullptr;
    QLabel* LblNotTaken = nullptr;
    QListWidget* GrpFilters = nullptr;
    QPushButton* BtnLoad = nullptr;
    QPushButton* BtnSave = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnChange = nullptr;
    QPushButton* BtnUpdate = nullptr;
    QPushButton* BtnExit = nullptr;

    TClassDocument& FDocument;
    // Owned here rather than by Qt's child list, so that the order in which the window goes is
    // written down: the lists, then their models, while the document is still there.
    std::unique_ptr<TMemberListModel> FPropertyRows;
    std::unique_ptr<TMemberListModel> FMethodRows;
    // Set while the memo and the document hand the description to each other, so that neither
    // hands it back: the memo normalises line breaks and some characters, and a description
    // from a file must stay the same text code unit for code unit until the user edits it.
    bool FShowingDescription = false;
    bool FReadingMemo = false;
    int FFramePlacements = 0;
    bool FFrameFitted = false;

    TDialogs& FDialogs;
};
