#pragma once
// Decoder of one AMF3 value with its own string, object and trait reference tables.
// Generic values come back as rt::Value; typed records (rt/Record.h) are read straight into their
// members through the class description, without building per-member values.
// Every length, count and reference index is checked against the input; failures throw DataError.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/value/Amf3.h"
#include "rt/value/Value.h"

namespace rt {

class ByteArray;
class RecordArena;
struct RecordClass;

class Amf3Reader {
  public:
    // Reads from data[pos, size); the bytes must stay unchanged while the reader lives.
    Amf3Reader(const std::uint8_t* data, std::size_t size, std::size_t pos);
    // When a read fails part way, the objects decoded so far may reference each other in cycles
    // (references to objects still being read); they are emptied so that nothing leaks.
    ~Amf3Reader();
    Amf3Reader(const Amf3Reader&) = delete;
    Amf3Reader& operator=(const Amf3Reader&) = delete;

    std::size_t position() const { return static_cast<std::size_t>(p_ - begin_); }

    // Declares that the input holds one value and nothing after it (a whole file's record): its
    // records are then placed together in blocks sized from the input (rt/RecordArena.h), when the
    // input is large enough for that to pay. Call before reading.
    void placeRecordsTogether();

    Value readValue();
    Value readValueBody(std::uint8_t marker);
    void skipValue() { (void)readValue(); }

    // Ends a successful read whose result is root. Decoded objects that root does not reach but
    // that reference each other in cycles are emptied, so that they are freed.
    void finish(const Value& root);
    // Ends a read whose result is dropped: every decoded object is emptied.
    void abandon();

    // The small reads are inline: a sprite file is mostly markers, integers and doubles.
    std::uint8_t readMarker() {
        if (p_ == end_) fail("truncated data");
        return *p_++;
    }
    std::int32_t readIntegerBody() {  // after kInteger: U29 sign-extended from 29 bits
        const std::uint32_t u = readU29();
        return (u & 0x10000000u) ? static_cast<std::int32_t>(u | 0xE0000000u) : static_cast<std::int32_t>(u);
    }
    double readDoubleBody() {  // after kDouble
        if (remaining() < 8) fail("truncated data");
        const double d = amf3::doubleAt(p_);
        p_ += 8;
        return d;
    }
    // After kString (also member names): the text, valid while the input lives.
    std::string_view readStringBody();
    // A string body copied out, counted against the reference budget when it came by reference.
    std::string readStringCopy();
    std::shared_ptr<ByteArray> readByteArrayBody();  // after kByteArray

    // The object reference table. Entries stay small and cheap to move (a file holds one per
    // record); values live beside them in values_.
    struct Entry {
        // Inline: an anonymous struct read straight into a member held by value; like an array read
        // into a typed member, it has no value to reference later.
        enum class Kind : std::uint8_t { Value, Record, TypedArray, Inline };
        static constexpr std::uint32_t kNoValue = 0xFFFFFFFFu;
        std::shared_ptr<void> record;  // Kind::Record
        const RecordClass* cls = nullptr;
        std::uint32_t value = kNoValue;  // in values_: the value, or the object shell made for a record
        Kind kind = Kind::Value;
        bool open = false;  // its members are being read: a reference to it closes a cycle
    };
    // After kObject: reads (or resolves) an object and returns its index in the reference table.
    // Objects of registered aliases become records; an object without alias becomes a record of
    // anonymousHint when one is given (anonymous structs), a generic object otherwise.
    std::size_t readObjectEntry(const RecordClass* anonymousHint);
    // The same for a member that holds an anonymous struct of class cls by value: a new anonymous
    // object is read straight into target (an entry of Kind::Inline); anything else is read as
    // readObjectEntry(&cls) reads it, target untouched. A reference to an object read in place is a
    // DataError (its struct was copied out; nothing is kept to share).
    std::size_t readObjectEntryInto(const RecordClass& cls, void* target);
    const Entry& entry(std::size_t i) const { return objects_[i]; }
    // The value stored for an entry of Kind::Value (undefined for other kinds).
    Value storedValue(const Entry& e) const {
        return e.kind != Entry::Kind::Value || e.value == Entry::kNoValue ? Value() : values_[e.value];
    }
    // The entry as a value (records get one shared object shell). Throws for arrays read into typed members.
    Value entryValue(std::size_t i);

    // After kArray for a typed member: either a reference to an earlier entry, or a new array whose
    // associative part has been read and dropped and whose dense count is returned.
    struct ArrayHeader {
        bool reference = false;
        std::size_t value = 0;  // entry index or dense count
    };
    ArrayHeader readArrayHeader();

    // Limits nesting; construct one around the members of every array and object.
    class Nested {
      public:
        explicit Nested(Amf3Reader& r);
        ~Nested() { --r_.depth_; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

      private:
        Amf3Reader& r_;
    };

    [[noreturn]] void fail(const std::string& what) const;
    std::size_t remaining() const { return static_cast<std::size_t>(end_ - p_); }

  private:
    struct Trait {
        std::string_view alias;
        const RecordClass* aliasClass = nullptr;  // the registered class of the alias
        bool dynamic = false;
        bool externalizable = false;
        bool inOrder = false;                          // bound members appear in visit order
        std::uint32_t namesBegin = 0, namesCount = 0;  // in traitNames_
        const RecordClass* bound = nullptr;            // class of the binding below
        // In bindPool_: per sealed member its visit index or -1, then per visit index its
        // sealed position or -1 (filled when inOrder).
        std::uint32_t bindBegin = 0;
    };

    std::uint32_t readU29() {
        if (p_ != end_ && !(*p_ & 0x80)) return *p_++;  // one byte: most counts, indices and small integers
        return readLongU29();
    }
    std::uint32_t readLongU29();
    std::size_t checkReference(std::size_t idx);
    Value referenced(std::size_t idx) { return entryValue(checkReference(idx)); }
    void clearEntry(Entry& e);
    void need(std::size_t n) const;
    [[noreturn]] void inlineReferenced() const;
    void checkCount(std::size_t count, std::size_t bytesEach) const;
    void account(std::size_t n);
    std::size_t addEntry(Entry e);
    std::size_t addValueEntry(Value v, bool open = false);
    Value* valueOf(Entry& e) { return e.value == Entry::kNoValue ? nullptr : &values_[e.value]; }
    std::size_t readTraits(std::uint32_t header);
    void bind(Trait& t, const RecordClass& cls);
    void readRecordMembers(std::size_t traitIndex, const RecordClass& cls, void* obj);
    Value readGenericObject(std::size_t traitIndex, std::size_t index);
    Value readArrayBody();
    Value readDateBody();
    Value readXmlBody(bool document);
    Value readVectorBody(std::uint8_t marker);
    Value readDictionaryBody();

    const std::uint8_t* begin_;
    const std::uint8_t* p_;
    const std::uint8_t* end_;
    int depth_ = 0;
    int uncaught_ = 0;  // exceptions in flight when the reader was made
    std::size_t referencedBytes_ = 0;
    bool lastStringWasReference_ = false;
    bool cyclic_ = false;  // some object references itself or an object containing it
    std::vector<std::string_view> strings_;
    // The object table grows in fixed chunks: a sprite file holds a hundred thousand objects and
    // more, and a table that moved on every doubling would copy and fault in its pages twice. The
    // first chunk grows as a vector does, so the many small values read on their own (a record of
    // a limb-picture file, a stored setting) do not each pay for a whole chunk.
    class EntryTable {
      public:
        std::size_t size() const { return size_; }
        Entry& operator[](std::size_t i) {
            return i < kChunk ? first_[i] : chunks_[i / kChunk - 1][i % kChunk];
        }
        const Entry& operator[](std::size_t i) const {
            return i < kChunk ? first_[i] : chunks_[i / kChunk - 1][i % kChunk];
        }
        void push_back(Entry&& e) {
            if (size_ < kChunk) {
                first_.push_back(std::move(e));
            } else {
                if (size_ % kChunk == 0) chunks_.push_back(std::make_unique<Entry[]>(kChunk));
                (*this)[size_] = std::move(e);
            }
            ++size_;
        }
        template <class F>
        void forEach(F&& f) {
            for (std::size_t i = 0; i < size_; ++i) f((*this)[i]);
        }

      private:
        static constexpr std::size_t kChunk = 1024;  // 32 KiB: below the size the allocator maps afresh
        std::vector<Entry> first_;
        std::vector<std::unique_ptr<Entry[]>> chunks_;
        std::size_t size_ = 0;
    };
    std::size_t readObjectBody(std::uint32_t header, const RecordClass* anonymousHint, void* inlineTarget);
    EntryTable objects_;
    std::vector<Value> values_;
    std::vector<Trait> traits_;
    std::vector<std::string_view> traitNames_;
    std::vector<int> bindPool_;
    std::unique_ptr<RecordArena> arena_;  // see placeRecordsTogether
};

}  // namespace rt
