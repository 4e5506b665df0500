#include "ui/Dialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

void ShowMessageBox(QWidget* parent, const QString& caption, const QString& text,
                    QMessageBox::Icon icon) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(u"OK"_s);
    box.exec();
}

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

void TQtDialogs::ShowMessage(const QString& text) {
    ShowMessageBox(FParent, FCaption, text, QMessageBox::NoIcon);
}

void TQtDialogs::ShowError(const QString& text) {
    ShowMessageBox(FParent, FCaption, text, QMessageBox::Critical);
}

std::optional<QString> TQtDialogs::InputText(const QString& caption, const QString& prompt,
                                             const QString& preset, int maxLength) {
    QInputDialog dialog(FParent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(preset);
    dialog.setOkButtonText(u"OK"_s);
    dialog.setCancelButtonText(u"Abbrechen"_s);
    if (auto* edit = dialog.findChild<QLineEdit*>())
        edit->setMaxLength(maxLength);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> TQtDialogs::SaveFileName(const QString& title, const QStringList& filters,
                                                const QString& defaultName) {
    QFileDialog dialog(FParent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The name is taken as the user leaves it, and an existing file is replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(defaultName);
    return RunFileDialog(dialog, title, filters);
}

std::optional<QString> TQtDialogs::OpenFileName(const QString& title, const QStringList& filters) {
    QFileDialog dialog(FParent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunFileDialog(dialog, title, filters);
}

void KeepNoSettings() {
    // A folder below a file can never be created: the dialog finds no settings there and
    // cannot write any.
    const QString nowhere = u"/dev/null/quorbel"_s;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
}
