// Dialogs for measuring the window: no message is shown, and the file dialog answers a
// fixed path, if one is given.
#pragma once

#include "ui/Dialogs.h"

class TSilentDialogs final : public TDialogs {
public:
    explicit TSilentDialogs(std::optional<QString> openPath = std::nullopt)
        : FOpenPath(std::move(openPath)) {}

    void ShowMessage(const QString&) override {}
    void ShowError(const QString&) override {}
    std::optional<QString> InputText(const QString&, const QString&, const QString&, int) override {
        return std::nullopt;
    }
    std::optional<QString> SaveFileName(const QString&, const QStringList&,
                                        const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> OpenFileName(const QString&, const QStringList&) override {
        return FOpenPath;
    }
    bool AskYesNo(const QString&) override { return true; }
    std::optional<bool> AskYesNoCancel(const QString&) override { return true; }
    std::optional<qsizetype> ChooseItem(const QString&, const QString&,
                                        const QStringList&) override {
        return 0;
    }
    bool ConfirmUnitChange(const QString&, const QString&, const QStringList&) override {
        return true;
    }

private:
    std::optional<QString> FOpenPath;
};
