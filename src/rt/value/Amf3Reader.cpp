/*
 * Decodes AMF3 bytes in one forward pass into Values or straight into records described by a
 * RecordClass. The encoding refers back to earlier strings, traits and objects by number, so each
 * of them enters its table in the order it is met, and an object does so before its members are
 * read. Nested reads can grow these tables, which is why the methods pass indices around and copy
 * what they need before descending. Objects that refer to one another can form cycles that shared
 * ownership never frees: finish clears those the root does not reach, and the destructor clears
 * every entry when a decode ends in an exception.
 */
#include "rt/value/Amf3Reader.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "rt/value/ByteArray.h"
#include "rt/value/Record.h"
#include "rt/value/RecordArena.h"

namespace rt {

namespace amf3 {
// Accepts a raw byte, so values outside the enum are allowed and end in the default.
const char* markerName(std::uint8_t marker) {
    switch (marker) {
        case kUndefined:
            return "undefined";
        case kNull:
            return "null";
        case kFalse:
            return "false";
        case kTrue:
            return "true";
        case kInteger:
            return "integer";
        case kDouble:
            return "double";
        case kString:
            return "string";
        case kXmlDocument:
            return "XML document";
        case kDate:
            return "date";
        case kArray:
            return "array";
        case kObject:
            return "object";
        case kXml:
            return "XML";
        case kByteArray:
            return "byte array";
        case kVectorInt:
            return "int vector";
        case kVectorUint:
            return "uint vector";
        case kVectorDouble:
            return "double vector";
        case kVectorObject:
            return "object vector";
        case kDictionary:
            return "dictionary";
        default:
            return "unknown marker";
    }
}
}  // namespace amf3

// A pos beyond the data is held to its end, where the next read fails as truncated. The count of
// exceptions in flight is kept so that the destructor can tell a failed decode from a reader that
// is merely used while some other exception unwinds.
Amf3Reader::Amf3Reader(const std::uint8_t* data, std::size_t size, std::size_t pos)
    : begin_(data),
      p_(data + (pos < size ? pos : size)),
      end_(data + size),
      uncaught_(std::uncaught_exceptions()) {
    strings_.reserve(16);
    traitNames_.reserve(16);
}

Amf3Reader::~Amf3Reader() {
    // More exceptions than at construction means this reader's scope is being left by a throw.
    // Half-read objects may already point at each other, so they are emptied to let their
    // reference counts reach zero.
    if (std::uncaught_exceptions() > uncaught_) abandon();
    if (arena_) arena_->trim();
}

namespace {
// Smaller inputs hold a few records, which a block would not make cheaper.
constexpr std::size_t kArenaFrom = 16 * 1024;
// The records of a sprite file take 2.2 to 2.5 times the bytes of their encoding: the first block
// is sized so that most files need no other (the arena gives back what is left of it).
constexpr std::size_t kArenaBytesPerTwoInputBytes = 5;
}  // namespace

void Amf3Reader::placeRecordsTogether() {
    // Sized from the bytes still to be read: 100,000 of them ask for a block of 250,000. An arena
    // that already exists is kept.
    const std::size_t input = remaining();
    if (input >= kArenaFrom && !arena_)
        arena_ = std::make_unique<RecordArena>(input / 2 * kArenaBytesPerTwoInputBytes);
}

// Empties one table object so that it no longer holds others, which breaks any cycle through it.
// Entries of typed arrays and inline structs carry neither a value nor a record, and nothing
// happens for them.
void Amf3Reader::clearEntry(Entry& e) {
    try {
        std::shared_ptr<void> record = e.record;
        const RecordClass* cls = e.cls;
        if (const Value* value = e.kind == Entry::Kind::Value ? valueOf(e) : nullptr) {
            if (auto a = value->array()) {
                a->dense.clear();
                a->named.clear();
            } else if (auto o = value->object()) {
                // An Object that stands for a record keeps its contents in the record, so the
                // members are cleared there, through the class.
                if (o->record && o->recordClass) {
                    record = o->record;
                    cls = o->recordClass;
                } else {
                    o->members.clear();
                }
            }
        }
        if (record && cls)
            for (std::size_t i = 0; i < cls->names.size(); ++i)
                if (!cls->accessor[i]) cls->assignMember(record.get(), static_cast<int>(i), Value());
    } catch (...) {
        // Only allocation can fail here; the object then stays as it is.
    }
}

void Amf3Reader::abandon() {
    objects_.forEach([&](Entry& e) { clearEntry(e); });
}

// Marks everything reachable from root, then empties the table objects that were not marked. A
// cycle inside a value that was read and dropped is the case this exists for. The walk uses its
// own list of pending values instead of recursion, so long chains of objects cost no call stack.
void Amf3Reader::finish(const Value& root) {
    // Without a cycle, whatever root does not reach was freed when it was dropped.
    if (!cyclic_) return;
    // Records are walked with their own class: a member typed as a base record may hold a derived one.
    std::unordered_map<const void*, const RecordClass*> actual;
    objects_.forEach([&](const Entry& e) {
        if (e.kind == Entry::Kind::Record) actual.emplace(e.record.get(), e.cls);
    });
    std::unordered_set<const void*> reached;
    std::vector<std::shared_ptr<void>> keep;  // visited objects stay alive, so no address is reused
    std::vector<Value> pending{root};
    while (!pending.empty()) {
        Value v = std::move(pending.back());
        pending.pop_back();
        if (auto a = v.array()) {
            // An object seen before is not walked again, which is also what ends the walk on a
            // cycle.
            if (!reached.insert(a.get()).second) continue;
            keep.push_back(a);
            for (const auto& x : a->dense) pending.push_back(x);
            for (const auto& entry : a->named) pending.push_back(entry.second);
        } else if (auto o = v.object()) {
            if (o->record && o->recordClass) {
                // A record is identified by its own address and not by that of the Object around
                // it, since different wrappers may stand for the same record. The pass over the
                // table below picks its ids by the same rule; the two must agree, or live objects
                // would be emptied.
                if (!reached.insert(o->record.get()).second) continue;
                keep.push_back(o->record);
                auto found = actual.find(o->record.get());
                const RecordClass& c = found != actual.end() ? *found->second : *o->recordClass;
                for (std::size_t i = 0; i < c.names.size(); ++i)
                    if (!c.accessor[i]) pending.push_back(c.getMember(o->record.get(), static_cast<int>(i)));
            } else {
                if (!reached.insert(o.get()).second) continue;
                keep.push_back(o);
                for (const auto& entry : o->members) pending.push_back(entry.second);
            }
        }
    }
    objects_.forEach([&](Entry& e) {
        const void* id = nullptr;
        if (e.kind == Entry::Kind::Record) {
            id = e.record.get();
        } else if (const Value* value = e.kind == Entry::Kind::Value ? valueOf(e) : nullptr) {
            if (auto a = value->array())
                id = a.get();
            else if (auto o = value->object())
                id = o->record ? o->record.get() : static_cast<const void*>(o.get());
        }
        if (id && !reached.count(id)) clearEntry(e);
    });
}

// Checks the range only; whether the entry's kind suits the caller is for the caller to decide. An
// entry that is still open is an object whose members are being read right now, so a reference to
// it closes a cycle. An array that contains itself is the simplest case.
std::size_t Amf3Reader::checkReference(std::size_t idx) {
    if (idx >= objects_.size()) fail("object reference " + std::to_string(idx) + " out of range");
    if (objects_[idx].open) cyclic_ = true;
    return idx;
}

Amf3Reader::Nested::Nested(Amf3Reader& r) : r_(r) {
    if (++r_.depth_ > amf3::kMaxDepth) {
        // A constructor that throws gets no destructor call, so the count is put back by hand.
        // Level 512 is accepted and level 513 refused.
        --r_.depth_;
        r_.fail("nesting deeper than " + std::to_string(amf3::kMaxDepth) + " levels");
    }
}

// Always throws; callers rely on it not returning. The position is where reading stopped, which
// can be somewhat past the start of the faulty item.
void Amf3Reader::fail(const std::string& what) const {
    throw DataError("AMF3: " + what + " (at byte " + std::to_string(position()) + ")");
}

// The struct belongs to whoever supplied the target, so the table has no shared record that a
// second holder could be given.
void Amf3Reader::inlineReferenced() const {
    fail("reference to an object that was read into a member held by value");
}

// Has to come before any direct access through p_, unless checkCount has already covered the same
// bytes.
void Amf3Reader::need(std::size_t n) const {
    if (remaining() < n) fail("truncated data");
}

// Each of count items takes at least bytesEach bytes: a larger count cannot be true, and is refused
// before anything is allocated for it.
void Amf3Reader::checkCount(std::size_t count, std::size_t bytesEach) const {
    // Dividing avoids the overflow that count * bytesEach could run into. With 20 bytes left and 8
    // per item the limit is 2, so a count of 3 is refused.
    if (count > remaining() / bytesEach)
        fail("length " + std::to_string(count) + " exceeds the remaining data");
}

// The total runs over the life of the reader. References to a string of 1 MiB pass 64 times, and
// the 65th fails.
void Amf3Reader::account(std::size_t n) {
    referencedBytes_ += n;
    if (referencedBytes_ > amf3::kMaxReferencedBytes) fail("referenced strings exceed the size limit");
}

// Reads a variable-length integer of one to four bytes: the first three give seven bits each, with
// the high bit meaning that more follow, and a fourth gives all eight, 29 bits in total. The bytes
// 81 00 make (1 << 7) | 0 = 128.
std::uint32_t Amf3Reader::readLongU29() {
    std::uint32_t v = 0;
    for (int i = 0; i < 3; ++i) {
        need(1);
        std::uint8_t b = *p_++;
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80)) return v;
    }
    need(1);
    return (v << 8) | *p_++;
}

// The low bit of the header tells a reference (0) from text that follows (1); the rest is the
// table index or the byte length. Header 0x07 is followed by three bytes of text, while 0x02 means
// string 1. The view points into the input, so it is valid only as long as that buffer is.
std::string_view Amf3Reader::readStringBody() {
    std::uint32_t h = readU29();
    if (!(h & 1)) {
        std::size_t idx = h >> 1;
        if (idx >= strings_.size()) fail("string reference " + std::to_string(idx) + " out of range");
        lastStringWasReference_ = true;
        return strings_[idx];
    }
    lastStringWasReference_ = false;
    std::size_t len = h >> 1;
    need(len);
    std::string_view s(reinterpret_cast<const char*>(p_), len);
    p_ += len;
    if (len > 0) strings_.push_back(s);  // the empty string is never referenced
    return s;
}

std::string Amf3Reader::readStringCopy() {
    std::string_view s = readStringBody();
    // Only references are charged: text that stands in the input is already bounded by the size of
    // the input, but a reference of a few bytes can ask for a copy of any length.
    if (lastStringWasReference_) account(s.size());
    return std::string(s);
}

// The index returned is the number by which the encoding refers to this object. Each object has to
// be added exactly once, even when its content is dropped or stored elsewhere, or all later
// references would be off by one.
std::size_t Amf3Reader::addEntry(Entry e) {
    objects_.push_back(std::move(e));
    return objects_.size() - 1;
}

// The value itself goes into values_ and the entry keeps its index there. Pass open as true when
// members are still to be read, and clear the flag once they are.
std::size_t Amf3Reader::addValueEntry(Value v, bool open) {
    values_.push_back(std::move(v));
    Entry e;
    e.value = static_cast<std::uint32_t>(values_.size() - 1);
    e.open = open;
    return addEntry(std::move(e));
}

Value Amf3Reader::readValue() {
    return readValueBody(readMarker());
}

// Expects the marker to be consumed already and p_ to stand at the first byte of the body.
Value Amf3Reader::readValueBody(std::uint8_t marker) {
    using namespace amf3;
    switch (marker) {
        case kUndefined:
            return Value();
        case kNull:
            return Value(nullptr);
        case kFalse:
            return Value(false);
        case kTrue:
            return Value(true);
        case kInteger:
            return Value(static_cast<int>(readIntegerBody()));
        case kDouble:
            return Value(readDoubleBody());
        case kString:
            return Value(readStringCopy());
        case kXmlDocument:
            return readXmlBody(true);
        case kDate:
            return readDateBody();
        case kArray:
            return readArrayBody();
        case kObject:
            // Without a hint, an object that has no class alias becomes a generic Object.
            return entryValue(readObjectEntry(nullptr));
        case kXml:
            return readXmlBody(false);
        case kByteArray:
            return Value(readByteArrayBody());
        case kVectorInt:
        case kVectorUint:
        case kVectorDouble:
        case kVectorObject:
            return readVectorBody(marker);
        case kDictionary:
            return readDictionaryBody();
        default:
            fail("unknown type marker " + std::to_string(marker));
    }
}

// Gives the table object i as a Value. A record gets its wrapper only when one is first asked for,
// and the wrapper is kept, so that later references return the same Value instead of building
// another.
Value Amf3Reader::entryValue(std::size_t i) {
    if (i >= objects_.size()) fail("object reference out of range");
    Entry& e = objects_[i];
    switch (e.kind) {
        case Entry::Kind::Value:
            return values_[e.value];
        case Entry::Kind::Record:
            if (e.value == Entry::kNoValue) {
                values_.push_back(detail::makeRecordValue(e.record, *e.cls));
                e.value = static_cast<std::uint32_t>(values_.size() - 1);
            }
            return values_[e.value];
        // The items of such an array went into a typed list, and the entry holds nothing that
        // could be returned.
        case Entry::Kind::TypedArray:
            fail("reference to an array that was read into a typed member");
        case Entry::Kind::Inline:
            break;
    }
    inlineReferenced();
}

Value Amf3Reader::readDateBody() {
    std::uint32_t h = readU29();
    if (!(h & 1)) return referenced(h >> 1);
    Value v(DateValue{readDoubleBody()});
    // A date has no members, so its entry is complete at once and never open.
    addValueEntry(v);
    return v;
}

Value Amf3Reader::readXmlBody(bool document) {
    std::uint32_t h = readU29();
    if (!(h & 1)) {
        Value v = referenced(h >> 1);
        // A repeated XML text counts towards the same total as repeated strings.
        if (const XmlValue* x = v.xmlValue()) account(x->text.size());
        return v;
    }
    std::size_t len = h >> 1;
    need(len);
    Value v(XmlValue{std::string(reinterpret_cast<const char*>(p_), len), document});
    p_ += len;
    addValueEntry(v);
    return v;
}

std::shared_ptr<ByteArray> Amf3Reader::readByteArrayBody() {
    std::uint32_t h = readU29();
    if (!(h & 1)) {
        Value v = referenced(h >> 1);
        // The return type leaves no room for another kind of object, so the target of the
        // reference is checked here.
        if (!v.isByteArray())
            fail("byte array reference points to a " + std::string(v.isNull() ? "null" : "non-byte-array"));
        return v.byteArray();
    }
    std::size_t len = h >> 1;
    need(len);
    auto b = std::make_shared<ByteArray>(std::vector<std::uint8_t>(p_, p_ + len));
    p_ += len;
    addValueEntry(Value(b));
    return b;
}

// The body is a count for the dense part, then string-keyed members up to an empty key, then the
// dense items. Header 0x07 announces three dense items.
Value Amf3Reader::readArrayBody() {
    std::uint32_t h = readU29();
    if (!(h & 1)) return referenced(h >> 1);
    std::size_t count = h >> 1;
    // Every value takes at least its marker byte, so the count is bounded before the reserve
    // below.
    checkCount(count, 1);
    auto a = std::make_shared<Array>();
    Value v(a);
    std::size_t idx = addValueEntry(v, true);  // before the members
    Nested nested(*this);
    for (;;) {
        std::string_view key = readStringBody();
        if (key.empty()) break;
        std::string k(key);
        a->named.set(k, readValue());
    }
    a->dense.reserve(count);
    for (std::size_t i = 0; i < count; ++i) a->dense.push_back(readValue());
    // The entry is looked up again by index, as reading the members may have grown the table.
    objects_[idx].open = false;
    return v;
}

// Reads an array up to its first dense item, for a caller that stores the items in a typed list.
// The result is either true with the index of an earlier entry, or false with the number of items,
// which the caller must then read itself. The entry added here only keeps the numbering right.
Amf3Reader::ArrayHeader Amf3Reader::readArrayHeader() {
    std::uint32_t h = readU29();
    if (!(h & 1)) return {true, checkReference(h >> 1)};
    std::size_t count = h >> 1;
    checkCount(count, 1);
    Entry typed;
    typed.kind = Entry::Kind::TypedArray;
    addEntry(std::move(typed));
    Nested nested(*this);
    for (;;) {  // the string-keyed part has no place in a typed list
        std::string_view key = readStringBody();
        if (key.empty()) break;
        skipValue();
    }
    return {false, count};
}

Value Amf3Reader::readVectorBody(std::uint8_t marker) {
    std::uint32_t h = readU29();
    if (!(h & 1)) return referenced(h >> 1);
    std::size_t count = h >> 1;
    need(1);
    ++p_;  // fixed-length flag: the runtime's arrays have no such notion
    auto a = std::make_shared<Array>();
    Value v(a);
    std::size_t idx = addValueEntry(v, true);
    switch (marker) {
        case amf3::kVectorInt:
        case amf3::kVectorUint: {
            // This covers the bytes of all items at once, so the loop reads through p_ without
            // further checks.
            checkCount(count, 4);
            a->dense.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                // The bytes come most significant first. FF FF FF FE is -2 in an int vector and
                // 4294967294 in a uint vector.
                std::uint32_t u = (std::uint32_t(p_[0]) << 24) | (std::uint32_t(p_[1]) << 16) |
                                  (std::uint32_t(p_[2]) << 8) | p_[3];
                p_ += 4;
                if (marker == amf3::kVectorInt)
                    a->dense.emplace_back(static_cast<int>(static_cast<std::int32_t>(u)));
                else
                    a->dense.emplace_back(static_cast<unsigned>(u));
            }
            break;
        }
        case amf3::kVectorDouble:
            checkCount(count, 8);
            a->dense.reserve(count);
            for (std::size_t i = 0; i < count; ++i) a->dense.emplace_back(readDoubleBody());
            break;
        // The type name is read although it is not used: unless empty, it takes a place in the
        // string table, and later string references count on that place.
        default: {
            (void)readStringBody();  // element type name
            checkCount(count, 1);
            Nested nested(*this);
            a->dense.reserve(count);
            for (std::size_t i = 0; i < count; ++i) a->dense.push_back(readValue());
        }
    }
    objects_[idx].open = false;
    return v;
}

Value Amf3Reader::readDictionaryBody() {
    std::uint32_t h = readU29();
    if (!(h & 1)) return referenced(h >> 1);
    std::size_t count = h >> 1;
    need(1);
    ++p_;  // weak-keys flag
    // An entry is a key and a value, at least one marker byte each.
    checkCount(count, 2);
    auto o = std::make_shared<Object>();
    Value v(o);
    std::size_t idx = addValueEntry(v, true);
    Nested nested(*this);
    for (std::size_t i = 0; i < count; ++i) {
        // The key gets a statement of its own because C++ does not fix the order in which the
        // arguments of a call are evaluated, and the key comes first in the data.
        Value key = readValue();  // keys become member names
        o->members.set(key.toString(), readValue());
    }
    objects_[idx].open = false;
    return v;
}

// Returns an index into traits_. Bit 0 of the header was already tested by the caller. Bit 1 clear
// means a reference to earlier traits, as in 0x05, which is trait 1. Otherwise bit 2 marks an
// externalizable class, bit 3 a dynamic one, and the bits above count the sealed names: 0x23 has
// two names and is not dynamic, while 0x0B has none and is dynamic.
std::size_t Amf3Reader::readTraits(std::uint32_t header) {
    if (!(header & 2)) {
        std::size_t idx = header >> 2;
        if (idx >= traits_.size()) fail("trait reference " + std::to_string(idx) + " out of range");
        return idx;
    }
    Trait t;
    t.externalizable = (header & 4) != 0;
    t.dynamic = (header & 8) != 0;
    std::size_t count = header >> 4;
    t.alias = readStringBody();
    // The class itself defines the layout of such a body, so it can be neither read nor skipped
    // here.
    if (t.externalizable) fail("externalizable class \"" + std::string(t.alias) + "\" is not supported");
    checkCount(count, 1);
    t.namesBegin = static_cast<std::uint32_t>(traitNames_.size());
    t.namesCount = static_cast<std::uint32_t>(count);
    // Only strings are read in this loop, so the names of one trait stay next to each other and a
    // start and a count describe them.
    for (std::size_t i = 0; i < count; ++i) traitNames_.push_back(readStringBody());
    if (!t.alias.empty()) t.aliasClass = findClassByAlias(t.alias);
    if (traits_.empty()) traits_.reserve(4);
    traits_.push_back(t);
    return traits_.size() - 1;
}

// Works out how the sealed names of a trait map to the members of cls, so that the lookup by name
// is done once and not for every object. The pool gets n entries from trait position to member,
// then m entries from member to trait position, with -1 for no match. Names x, q, z against
// members x, y, z give 0, -1, 2 both ways.
void Amf3Reader::bind(Trait& t, const RecordClass& cls) {
    std::size_t n = t.namesCount, m = cls.names.size();
    t.bound = &cls;
    t.bindBegin = static_cast<std::uint32_t>(bindPool_.size());
    bindPool_.resize(bindPool_.size() + n + m, -1);
    // These pointers are taken after the resize, which may move the pool.
    int* visitOfTrait = bindPool_.data() + t.bindBegin;
    int* traitOfVisit = visitOfTrait + n;
    const std::string_view* names = traitNames_.data() + t.namesBegin;
    bool same = n == m;
    // When the names equal the class's own, one after another, position i is member i and the
    // lookups are skipped.
    for (std::size_t i = 0; same && i < n; ++i) same = names[i] == cls.names[i];
    for (std::size_t i = 0; i < n; ++i) {
        int k = same ? static_cast<int>(i) : cls.find(names[i]);
        // Unknown names and accessor members keep -1; their values are read past later on.
        if (k < 0 || cls.accessor[static_cast<std::size_t>(k)]) continue;
        visitOfTrait[i] = k;
    }
    // Members can be streamed straight into the record when they come in visit order, each once.
    t.inOrder = true;
    int last = -1;
    for (std::size_t i = 0; i < n; ++i) {
        int k = visitOfTrait[i];
        if (k < 0) continue;
        // The comparison includes equality, so a name that occurs twice also rules out streaming.
        // Names x, z, y against members x, y, z give 0, 2, 1 and fail at the last.
        if (k <= last) t.inOrder = false;
        last = k;
    }
    if (t.inOrder)
        for (std::size_t i = 0; i < n; ++i)
            if (visitOfTrait[i] >= 0)
                traitOfVisit[static_cast<std::size_t>(visitOfTrait[i])] = static_cast<int>(i);
}

namespace {
// A copy of a binding: nested reads may grow the pool it lives in.
class BindingCopy {
  public:
    // Up to 96 entries fit in the object itself, which spares an allocation for most purposes;
    // larger bindings go to the heap. data_ may point at the object's own inline_, so use it where
    // it was made.
    BindingCopy(const int* from, std::size_t n) {
        if (n <= kInline) {
            std::copy(from, from + n, inline_);
            data_ = inline_;
        } else {
            heap_.assign(from, from + n);
            data_ = heap_.data();
        }
    }
    const int* data() const { return data_; }

  private:
    static constexpr std::size_t kInline = 96;
    int inline_[kInline];
    std::vector<int> heap_;
    const int* data_;
};
}  // namespace

// Fills obj, which must be an instance of cls, from the sealed values and then from the dynamic
// members if the trait has them. Values without a matching member are skipped but still have to be
// read past, as nothing in the data tells their length.
void Amf3Reader::readRecordMembers(std::size_t traitIndex, const RecordClass& cls, void* obj) {
    // Traits without an alias can meet different classes through the caller's hint, so a binding
    // made for another class is replaced.
    if (traits_[traitIndex].bound != &cls) bind(traits_[traitIndex], cls);
    const Trait t = traits_[traitIndex];  // a copy: nested objects may add traits
    const int* visitOfTrait = bindPool_.data() + t.bindBegin;
    if (t.inOrder) {
        BindingCopy traitOfVisit(visitOfTrait + t.namesCount, cls.names.size());
        cls.readInOrder(*this, obj, traitOfVisit.data(), t.namesCount);
    } else {
        BindingCopy order(visitOfTrait, t.namesCount);
        for (std::size_t i = 0; i < t.namesCount; ++i) {
            int k = order.data()[i];
            if (k < 0)
                skipValue();
            else
                cls.readMember(*this, obj, k);
        }
    }
    if (!t.dynamic) return;
    // Dynamic members (anonymous structs such as joint points) usually come in visit order: the
    // next member is tried before the name index.
    std::size_t next = 0;
    for (;;) {
        std::string_view name = readStringBody();
        if (name.empty()) break;
        int k = next < cls.names.size() && cls.names[next] == name ? static_cast<int>(next) : cls.find(name);
        // For an unknown name k is -1 and this wraps round to 0, so the next guess is the first
        // member. A wrong guess costs only a lookup.
        next = static_cast<std::size_t>(k) + 1;
        if (k < 0 || cls.accessor[static_cast<std::size_t>(k)])
            skipValue();
        else
            cls.readMember(*this, obj, k);
    }
}

// Reads an object that has no record class into a member map. The entry at index must already
// exist with a slot in values_.
Value Amf3Reader::readGenericObject(std::size_t traitIndex, std::size_t index) {
    const Trait t = traits_[traitIndex];  // a copy: nested objects may add traits
    auto o = std::make_shared<Object>();
    Value v(o);
    // The slot is filled before any member is read, so that a member referring back to this object
    // finds it and not the empty placeholder.
    values_[objects_[index].value] = v;
    o->alias = std::string(t.alias);
    o->dynamic = t.dynamic;
    o->sealed.reserve(t.namesCount);
    for (std::size_t i = 0; i < t.namesCount; ++i) {
        // The name is fetched by position on each turn, because reading the previous value may
        // have moved traitNames_.
        std::string name(traitNames_[t.namesBegin + i]);
        o->sealed.push_back(name);
        o->members.set(name, readValue());
    }
    if (t.dynamic) {
        for (;;) {
            std::string_view name = readStringBody();
            if (name.empty()) break;
            std::string key(name);
            o->members.set(key, readValue());
        }
    }
    return v;
}

// anonymousHint is the class to use for an object without an alias; null asks for a generic
// Object.
std::size_t Amf3Reader::readObjectEntry(const RecordClass* anonymousHint) {
    std::uint32_t h = readU29();
    if (!(h & 1)) return checkReference(h >> 1);
    return readObjectBody(h, anonymousHint, nullptr);
}

// target is filled only when the object stands here in full and its class is exactly cls. For a
// reference, or an object of another class, target stays untouched and the entry returned holds
// the object, so the caller has to look at the entry's kind.
std::size_t Amf3Reader::readObjectEntryInto(const RecordClass& cls, void* target) {
    std::uint32_t h = readU29();
    if (!(h & 1)) {
        const std::size_t idx = checkReference(h >> 1);
        if (objects_[idx].kind == Entry::Kind::Inline) inlineReferenced();
        return idx;
    }
    return readObjectBody(h, &cls, target);
}

std::size_t Amf3Reader::readObjectBody(std::uint32_t h, const RecordClass* anonymousHint,
                                       void* inlineTarget) {
    // The traits come first in the data, and they decide which of the three forms below the object
    // takes.
    std::size_t ti = readTraits(h);
    // An alias in the data outranks the hint: a named object whose class was not found becomes
    // generic, even if the caller expected a record. The hint serves only unnamed objects, and
    // only if its class is marked anonymous.
    const RecordClass* cls = traits_[ti].alias.empty()
                                 ? (anonymousHint && anonymousHint->anonymous ? anonymousHint : nullptr)
                                 : traits_[ti].aliasClass;
    Nested nested(*this);
    if (cls && inlineTarget && cls == anonymousHint) {
        // No record is made: the members go straight into the caller's struct. The entry keeps the
        // table's numbering; it is never open, as a struct held by value cannot contain itself.
        Entry e;
        e.kind = Entry::Kind::Inline;
        std::size_t idx = addEntry(std::move(e));
        readRecordMembers(ti, *cls, inlineTarget);
        return idx;
    }
    if (cls) {
        std::shared_ptr<void> obj = cls->create(arena_.get());
        // The pointer is taken now because obj moves into the entry, which keeps the record alive
        // while its members are read.
        void* raw = obj.get();
        Entry e;
        e.kind = Entry::Kind::Record;
        e.record = std::move(obj);
        e.cls = cls;
        e.open = true;
        std::size_t idx = addEntry(std::move(e));
        readRecordMembers(ti, *cls, raw);
        objects_[idx].open = false;
        return idx;
    }
    // An empty Value reserves the object's number and its slot until readGenericObject puts the
    // real one there.
    std::size_t idx = addValueEntry(Value(), true);
    readGenericObject(ti, idx);
    objects_[idx].open = false;
    return idx;
}

}  // namespace rt
