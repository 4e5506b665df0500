#include "files/FileSync.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN

// A file Qt opened with the system's own handle has no C library descriptor; Qt's commit
// flushes such a file to the disk itself.
TSyncOutcome SyncToDisk(QFileDevice& file) {
    if (file.handle() < 0)
        return {};
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    if (handle == INVALID_HANDLE_VALUE || FlushFileBuffers(handle))
        return {};
    const DWORD error = GetLastError();
    return {false, error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL,
            qt_error_string(static_cast<int>(error))};
}

#else

TSyncOutcome SyncToDisk(QFileDevice& file) {
    if (file.handle() < 0 || ::fsync(file.handle()) == 0)
        return {};
    const int error = errno;
    // Some special files cannot be synced, and need not be.
    if (error == EINVAL)
        return {};
    return {false, error == ENOSPC || error == EDQUOT, qt_error_string(error)};
}

#endif
