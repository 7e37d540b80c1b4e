// Feeds arbitrary bytes to the save store's reader. Odd first bytes frame the rest with a valid store
// header, so the AMF3 payload and the top-level checks behind the checksum get exercised too.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "rt/storage/SharedObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<std::uint8_t> rest(data + 1, data + size);
    std::vector<std::uint8_t> file = (data[0] & 1) ? rt::SharedObject::wrapPayload(rest) : rest;
    rt::Value v;
    try {
        v = rt::SharedObject::decode(file);
        // What decodes must be an object that encodes and decodes again.
        if (!v.isObject()) __builtin_trap();
        rt::Value again = rt::SharedObject::decode(rt::SharedObject::encode(v));
        if (!again.isObject()) __builtin_trap();
        rt::releaseGraph(again);  // decoded graphs may hold reference cycles
    } catch (const std::exception&) {
        // Damaged stores are reported as errors; that is the expected outcome for most inputs.
    }
    rt::releaseGraph(v);
    return 0;
}
