// Asking the system to put a file's written bytes on the disk itself, each platform in its own
// way.
#pragma once

#include <QFileDevice>
#include <QString>

struct TSyncOutcome {
    bool Done = true;
    bool DiskFull = false;
    QString SystemCause; // the system's words, where it failed
};

// A file system that has no such call for the file counts as done.
TSyncOutcome SyncToDisk(QFileDevice& file);
