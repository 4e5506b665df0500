// libFuzzer target: arbitrary bytes read as a Delphi unit, and the classes found taken as
// entries.
#include "UnitReadCheck.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString fault = CheckUnitReading(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "unit reading check failed: %s\n", qPrintable(fault));
        std::abort();
    }
    return 0;
}
