// Answers a file dialog of the platform's own, where the program uses one (Windows).
#pragma once

#include <QString>

// Types 'path' into the open file dialog of the system, if one is shown, and presses its OK
// button; false when no such dialog is shown (or the platform has none).
bool AnswerNativeFileDialog(const QString& path);
