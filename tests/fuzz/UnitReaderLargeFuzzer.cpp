// libFuzzer target: arbitrary bytes grown to a large unit, read as a Delphi unit, and the
// classes found taken as entries: what the reader does with a unit of several hundred
// kilobytes, which the fuzzer's own inputs never reach. The classes of real sizes are generated
// unchanged into it as well; a class the growing made of thousands of members is not.
#include "UnitReadCheck.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString fault =
        CheckUnitReading(GrownToLargeUnit(QByteArray(reinterpret_cast<const char*>(data),
                                                     static_cast<qsizetype>(size))),
                         kMostRealMembers);
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "large unit reading check failed: %s\n", qPrintable(fault));
        std::abort();
    }
    return 0;
}
