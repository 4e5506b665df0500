// How the platform's file systems compare file names: Windows ignores letter case, Linux does
// not.
#pragma once

#include <Qt>

#ifdef Q_OS_WIN
inline constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseInsensitive;
#else
inline constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseSensitive;
#endif
