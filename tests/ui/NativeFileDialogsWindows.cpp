/*
 * Searches the calling thread's top-level windows for a visible file dialog, puts the path in its
 * name field and posts the OK click. The search hands the window back through its LPARAM.
 */
#include "NativeFileDialogs.h"

#include <QDir>

#include <windows.h>

#include <dlgs.h>

namespace {

BOOL CALLBACK FindFileDialog(HWND window, LPARAM found) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (IsWindowVisible(window) && wcscmp(className, L"#32770") == 0 &&
        (GetDlgItem(window, cmb13) || GetDlgItem(window, edt1))) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

bool AnswerNativeFileDialog(const QString& path) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindFileDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog)
        return false;
    HWND name = GetDlgItem(dialog, cmb13);
    if (!name)
        name = GetDlgItem(dialog, edt1);
    SetWindowTextW(name, reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()));
    // Posted, not sent, so this call returns before the dialog handles the click.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return true;
}
