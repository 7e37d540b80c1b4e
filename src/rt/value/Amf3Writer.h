#pragma once
// Encoder of one AMF3 value with its own reference tables: repeated strings, repeated shared
// arrays/objects/byte arrays/records and repeated traits are written as references.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rt/value/Amf3.h"
#include "rt/value/Value.h"

namespace rt {

class ByteArray;
struct RecordClass;

class Amf3Writer {
  public:
    explicit Amf3Writer(std::vector<std::uint8_t>& out) : out_(out) {}

    void writeValue(const Value& v);
    void writeUndefined() { out_.push_back(amf3::kUndefined); }
    void writeNull() { out_.push_back(amf3::kNull); }
    void writeBool(bool b) { out_.push_back(b ? amf3::kTrue : amf3::kFalse); }
    void writeInt(std::int32_t i);         // an integer when it fits 29 bits, else a double
    void writeUint(std::uint32_t u);       // likewise
    void writeNumber(double d);            // an integer when integral and in 29-bit range (never -0)
    void writeString(std::string_view s);  // marker and body
    void writeStringBody(std::string_view s);
    void writeByteArray(const ByteArray& b);  // referenced when the same array is written again
    // A record (or anonymous struct) of class cls; identity is the shared pointer's address for
    // records held by reference (written once, then referenced) and null for values held inline.
    void writeRecord(const RecordClass& cls, const void* obj, const void* identity);
    // A dense array of count elements follows (the caller writes them).
    void beginArray(std::size_t count);

    class Nested {
      public:
        explicit Nested(Amf3Writer& w);
        ~Nested() { --w_.depth_; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

      private:
        Amf3Writer& w_;
    };

  private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    void writeU29(std::size_t v);
    void writeDoubleBits(double d);
    // Writes a reference and returns true when (identity, kind) was written before; otherwise
    // registers it (identity null: inline value, only counted) and returns false.
    bool writeReference(const void* identity, const void* kind);
    void writeObject(const Object& o);
    void writeArray(const Array& a);

    std::vector<std::uint8_t>& out_;
    std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> strings_;
    struct KeyHash {
        std::size_t operator()(const std::pair<const void*, const void*>& k) const {
            return std::hash<const void*>{}(k.first) * 31 + std::hash<const void*>{}(k.second);
        }
    };
    std::unordered_map<std::pair<const void*, const void*>, std::uint32_t, KeyHash> objects_;
    // Values written by address stay alive until the writer ends: a computed value (an accessor's
    // fresh array) freed after writing must not hand its address to a later value, which would
    // then be written as a reference to it.
    std::vector<std::shared_ptr<const void>> keepAlive_;
    std::uint32_t objectCount_ = 0;
    std::unordered_map<const void*, std::uint32_t> classTraits_;
    std::unordered_map<std::string, std::uint32_t> genericTraits_;
    std::uint32_t traitCount_ = 0;
    int depth_ = 0;
};

}  // namespace rt
