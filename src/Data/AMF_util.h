#pragma once
// Encoding one record to AMF3 bytes, decoding it back and deep copies through the encoding. Every
// encode and decode registers the record's class alias first; registration happens once per class.
#include <algorithm>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "rt/value/ByteArray.h"
#include "rt/value/Record.h"
#include "rt/value/Value.h"

namespace Data {

class AMF_util {
  public:
    // Aliases of the classes registered so far, in registration order; only grows.
    static std::vector<std::string> registeredClasses;

    // Files are also decoded on worker threads (the battle loader reads ahead) while the main thread
    // registers: the list is guarded.
    template <class R>
    static void RegisterClassAlias() {
        const std::string alias = R::kAlias;
        std::lock_guard lock(registrationMutex());
        if (std::find(registeredClasses.begin(), registeredClasses.end(), alias) != registeredClasses.end())
            return;
        rt::registerClassAlias<R>();
        registeredClasses.push_back(alias);
    }

    // A new byte array holding the AMF3 encoding of obj; its position is at the end.
    template <class R>
    static std::shared_ptr<rt::ByteArray> ObjectToAMFbytes(const std::shared_ptr<R>& obj) {
        RegisterClassAlias<R>();
        auto bytes = std::make_shared<rt::ByteArray>();
        bytes->writeObject(rt::Value::record(obj));
        return bytes;
    }

    // The one AMF3 value at the start of bytes, whatever their position; callers take it with as<R>().
    template <class R>
    static rt::Value AMFbytesToObject(const rt::ByteArray& bytes) {
        return AMFbytesToObject<R>(std::span<const std::uint8_t>(bytes.data()));
    }
    // The same for bytes that lie inside a larger buffer.
    template <class R>
    static rt::Value AMFbytesToObject(std::span<const std::uint8_t> bytes) {
        RegisterClassAlias<R>();
        // Decoded in place from offset 0: the bytes and their position are left as they are.
        return rt::Value::record(rt::decodeRecord<R>(bytes));
    }

    static std::mutex& registrationMutex();

    // A deep copy of obj sharing nothing with it (referenced records are copied too).
    template <class R>
    static std::shared_ptr<R> Clone(const std::shared_ptr<R>& obj) {
        if (!obj) return nullptr;
        return AMFbytesToObject<R>(*ObjectToAMFbytes<R>(obj)).template as<R>();
    }
};

}  // namespace Data
