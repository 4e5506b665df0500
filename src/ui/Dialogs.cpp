#include "ui/Dialogs.h"

#include "ui/ChoiceDialog.h"
#include "ui/PlatformFileDialogs.h"
#include "ui/UnitChangeDialog.h"

#include <QCoreApplication>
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
    return RunSaveFileDialog(FParent, title, filters, defaultName);
}

std::optional<QString> TQtDialogs::OpenFileName(const QString& title, const QStringList& filters) {
    return RunOpenFileDialog(FParent, title, filters);
}

bool TQtDialogs::AskYesNo(const QString& text) {
    QMessageBox box(QMessageBox::Question, FCaption, text, QMessageBox::Yes | QMessageBox::No,
                    FParent);
    // Alt+J and Alt+N answer, as the letters say.
    box.button(QMessageBox::Yes)->setText(u"&Ja"_s);
    box.button(QMessageBox::No)->setText(u"&Nein"_s);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<bool> TQtDialogs::AskYesNoCancel(const QString& text) {
    QMessageBox box(QMessageBox::Question, FCaption, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, FParent);
    // Alt+J and Alt+N answer, as the letters say.
    box.button(QMessageBox::Yes)->setText(u"&Ja"_s);
    box.button(QMessageBox::No)->setText(u"&Nein"_s);
    box.button(QMessageBox::Cancel)->setText(u"&Abbrechen"_s);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    if (answer == QMessageBox::Yes || answer == QMessageBox::No)
        return answer == QMessageBox::Yes;
    return std::nullopt;
}

std::optional<qsizetype> TQtDialogs::ChooseItem(const QString& caption, const QString& prompt,
                                                const QStringList& choices) {
    TChoiceDialog dialog(FParent, caption, prompt, choices);
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen() < 0)
        return std::nullopt;
    return dialog.Chosen();
}

bool TQtDialogs::ConfirmUnitChange(const QString& fileName, const QString& summary,
                                   const QStringList& diffRows) {
    TUnitChangeDialog dialog(FParent, fileName, summary, diffRows);
    return dialog.exec() == QDialog::Accepted;
}

void KeepNoSettings() {
    // Below the program's own file no folder can ever be created: settings files are neither
    // found there nor written.
    const QString nowhere = QCoreApplication::applicationFilePath() + u"/settings"_s;
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, nowhere);
        QSettings::setPath(format, QSettings::SystemScope, nowhere);
    }
}
