/*
 * Reports that no system dialog was answered, whatever the path.
 */
#include "NativeFileDialogs.h"

bool AnswerNativeFileDialog(const QString&) {
    return false;
}
