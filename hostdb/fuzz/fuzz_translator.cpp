// libFuzzer entry: see FuzzTargets.h.
#include "hostdb/fuzz/FuzzTargets.h"

#include <cstddef>
#include <cstdint>

// C linkage gives libFuzzer the symbol it looks for; QByteArray copies the bytes before use.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hostdb::fuzz::translateText(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
