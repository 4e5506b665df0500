// Every dialog and message box of the program goes through TDialogs, so that tests can
// answer them with scripted values.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

class TDialogs {
public:
    virtual ~TDialogs() = default;

    // A plain message: the program's caption, no icon, one button "OK".
    virtual void ShowMessage(const QString& text) = 0;
    // An error: like ShowMessage, with the error icon.
    virtual void ShowError(const QString& text) = 0;
    // A one-line prompt with "OK" and "Abbrechen"; std::nullopt when cancelled or closed.
    virtual std::optional<QString> InputText(const QString& caption, const QString& prompt,
                                             const QString& preset, int maxLength) = 0;
    // File dialogs; std::nullopt when cancelled. 'filters' are Qt name filters, the first one
    // preselected.
    virtual std::optional<QString> SaveFileName(const QString& title, const QStringList& filters,
                                                const QString& defaultName) = 0;
    virtual std::optional<QString> OpenFileName(const QString& title,
                                                const QStringList& filters) = 0;
    // A question with "Ja" and "Nein", "Nein" the default and the answer to Esc; true for
    // "Ja".
    virtual bool AskYesNo(const QString& text) = 0;
    // A question with "Ja", "Nein" and "Abbrechen", "Abbrechen" the default and the answer to
    // Esc and to closing; std::nullopt for it.
    virtual std::optional<bool> AskYesNoCancel(const QString& text) = 0;
    // A list of 'choices' to pick one from, the first one selected, with "OK" and "Abbrechen";
    // the row of the one taken, std::nullopt when cancelled or closed.
    virtual std::optional<qsizetype> ChooseItem(const QString& caption, const QString& prompt,
                                                const QStringList& choices) = 0;
    // Shows how the unit file 'fileName' would change, 'summary' above the lines of the change
    // ('diffRows', as DiffRows gives them), with "Schreiben", the default, and "Abbrechen",
    // also the answer to Esc and to closing; true for "Schreiben".
    virtual bool ConfirmUnitChange(const QString& fileName, const QString& summary,
                                   const QStringList& diffRows) = 0;
};

// The real dialogs, built on Qt's.
class TQtDialogs final : public TDialogs {
public:
    TQtDialogs(QWidget* parent, const QString& caption) : FParent(parent), FCaption(caption) {}

    void SetParent(QWidget* parent) { FParent = parent; }

    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    std::optional<QString> InputText(const QString& caption, const QString& prompt,
                                     const QString& preset, int maxLength) override;
    std::optional<QString> SaveFileName(const QString& title, const QStringList& filters,
                                        const QString& defaultName) override;
    std::optional<QString> OpenFileName(const QString& title, const QStringList& filters) override;
    bool AskYesNo(const QString& text) override;
    std::optional<bool> AskYesNoCancel(const QString& text) override;
    std::optional<qsizetype> ChooseItem(const QString& caption, const QString& prompt,
                                        const QStringList& choices) override;
    bool ConfirmUnitChange(const QString& fileName, const QString& summary,
                           const QStringList& diffRows) override;

private:
    QWidget* FParent;
    QString FCaption;
};

// Qt's file dialog keeps a history and the last folder in the user's configuration folder
// (QtProject.conf). The program keeps no settings: after this call those are neither read nor
// written. (On Windows the program uses the system's file dialogs, since Qt's would write to
// the registry, which no setting redirects.) Call it after the application object and before
// the first dialog.
void KeepNoSettings();
