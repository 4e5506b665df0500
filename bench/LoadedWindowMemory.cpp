// Peak memory of the window: shown empty, or with a project loaded through the Load command.
// Usage: quorbel_window_memory write PATH ENTRIES   writes a benchmark project
//        quorbel_window_memory empty                shows the window
//        quorbel_window_memory load PATH            shows the window and loads PATH
// The last two print the process's peak resident memory in KiB.
#include "BenchDialogs.h"
#include "BenchModels.h"

#include "project/ProjectFile.h"
#include "ui/QuorbelForm.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

long PeakResidentKiB() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == u"write"_s && argc == 4) {
        const TBenchModel model = MakeBenchModel(QByteArray(argv[3]).toLongLong());
        WriteProjectFile(QString::fromLocal8Bit(argv[2]), model.Description, model.Properties,
                         model.Methods);
        return 0;
    }
    if (mode != u"empty"_s && !(mode == u"load"_s && argc == 3)) {
        std::fprintf(stderr, "usage: %s write PATH ENTRIES | empty | load PATH\n", argv[0]);
        return 2;
    }

    QApplication app(argc, argv);
    TSilentDialogs dialogs(mode == u"load"_s ? std::optional(QString::fromLocal8Bit(argv[2]))
                                             : std::nullopt);
    TClassDocument document;
    TfrmQuorbelForm form(document, dialogs);
    form.show();
    QApplication::processEvents();
    if (mode == u"load"_s) {
        form.BtnLoadClick();
        if (document.Properties().isEmpty())
            return 1;
    }
    // Let the window paint its lists once, as it would on screen.
    form.repaint();
    QApplication::processEvents();
    std::printf("%ld\n", PeakResidentKiB());
    return 0;
}
