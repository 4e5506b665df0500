// The file dialogs on Linux and other platforms: Qt's own. Their history goes to QSettings,
// which KeepNoSettings points where nothing can be written.
#include "ui/PlatformFileDialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>

namespace {

// "*.*" matches every file on Windows, but only names with a dot elsewhere. A filter with that
// pattern keeps its text and shows every file in Qt's own dialog.
void ShowEveryFileFor(QFileDialog& dialog, const QString& filter) {
    if (!filter.endsWith(u"(*.*)"))
        return;
    if (auto* files = dialog.findChild<QFileSystemModel*>())
        files->setNameFilters({});
}

std::optional<QString> RunFileDialog(QFileDialog& dialog, const QString& title,
                                     const QStringList& filters) {
    dialog.setWindowTitle(title);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(0));
    ShowEveryFileFor(dialog, filters.value(0));
    // Emitted when the user picks a filter, after the dialog applied its patterns.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { ShowEveryFileFor(dialog, filter); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> RunSaveFileDialog(QWidget* parent, const QString& title,
                                         const QStringList& filters, const QString& defaultName) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The name is taken as the user leaves it, and an existing file is replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(defaultName);
    return RunFileDialog(dialog, title, filters);
}

std::optional<QString> RunOpenFileDialog(QWidget* parent, const QString& title,
                                         const QStringList& filters) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunFileDialog(dialog, title, filters);
}
