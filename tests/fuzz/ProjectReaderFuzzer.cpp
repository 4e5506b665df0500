// libFuzzer target: arbitrary bytes loaded as a project file into a window with a model.
#include "ProjectLoadCheck.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {
// Both live until the process ends: libFuzzer leaves through exit(), and destroying a
// QApplication from an exit handler crashes once Qt's own statics are gone.
QApplication* gApp = nullptr;
TProjectLoadCheck* gCheck = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    gApp = new QApplication(*argc, *argv);
    gCheck = new TProjectLoadCheck;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString fault = gCheck->Check(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "project load check failed: %s\n", qPrintable(fault));
        std::abort();
    }
    return 0;
}
