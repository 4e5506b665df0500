// The file dialogs on Windows: the system's own common dialogs, which keep nothing of the
// program's in the registry or in the application-data folders.
#include "ui/PlatformFileDialogs.h"

#include <QDir>
#include <QGuiApplication>
#include <QWidget>

#include <windows.h>

#include <commdlg.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr DWORD kMaxPath = 32768;

// "Delphi Unit (*.pas)" becomes "Delphi Unit (*.pas)\0*.pas\0"; the list ends with a second \0.
std::wstring WindowsFilters(const QStringList& filters) {
    std::wstring list;
    for (const QString& filter : filters) {
        const qsizetype open = filter.lastIndexOf(u'(');
        const qsizetype close = filter.lastIndexOf(u')');
        QString patterns =
            open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
        patterns.replace(u' ', u';');
        list += filter.toStdWString() + L'\0' + patterns.toStdWString() + L'\0';
    }
    return list + L'\0';
}

// The window the dialog belongs to; none where the window is no Windows window (offscreen).
HWND OwnerWindow(QWidget* parent) {
    if (!parent || QGuiApplication::platformName() != u"windows"_s)
        return nullptr;
    return reinterpret_cast<HWND>(parent->window()->winId());
}

std::optional<QString> RunDialog(QWidget* parent, const QString& title, const QStringList& filters,
                                 const QString& defaultName, bool save) {
    const std::wstring filterList = WindowsFilters(filters);
    const std::wstring titleText = title.toStdWString();
    std::vector<wchar_t> file(kMaxPath, L'\0');
    const std::wstring preset = QDir::toNativeSeparators(defaultName).toStdWString();
    preset.copy(file.data(), std::min<size_t>(preset.size(), kMaxPath - 1));

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = OwnerWindow(parent);
    dialog.lpstrFilter = filterList.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = kMaxPath;
    dialog.lpstrTitle = titleText.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_DONTADDTORECENT |
                   OFN_PATHMUSTEXIST | (save ? 0 : OFN_FILEMUSTEXIST);
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (!chosen)
        return std::nullopt;
    return QDir::fromNativeSeparators(QString::fromWCharArray(file.data()));
}

} // namespace

std::optional<QString> RunSaveFileDialog(QWidget* parent, const QString& title,
                                         const QStringList& filters, const QString& defaultName) {
    return RunDialog(parent, title, filters, defaultName, true);
}

std::optional<QString> RunOpenFileDialog(QWidget* parent, const QString& title,
                                         const QStringList& filters) {
    return RunDialog(parent, title, filters, {}, false);
}
