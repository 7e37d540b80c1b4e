#pragma once
// Typed records: plain structs that the AMF3 reader, writer and deep copy handle through one
// field visitor, and the process-wide registry of class aliases.
//
// Convention
// ----------
// A record is a default-constructible struct with default member values, an alias and a visit():
//
//     struct Frame {
//         static constexpr const char* kAlias = "Data.Frame";
//         int duration = 0;
//         std::shared_ptr<Attack> attack;
//         template <class V>
//         void visit(V& v) {
//             v("duration", duration);  // member names are the file format, misspellings included
//             v("attack", attack);
//             v.accessor("at", [&] { return rt::Value(...); });  // computed: written, ignored on read
//         }
//     };
//
// Member types: bool, std::int32_t (int), std::uint32_t, double, std::string (null reads as ""),
// std::optional<T> of any member type (null reads as nullopt; std::optional<std::string> is a
// nullable string, std::optional<std::vector<T>> a nullable list), rt::Value (anything),
// std::shared_ptr<rt::ByteArray>, std::shared_ptr<R> (nullable reference to a record R), R by value,
// anonymous structs (a visit() but no kAlias; written as anonymous dynamic objects such as joint
// points {x, y}), std::vector<T> of any of these (AMF3 arrays; null reads as empty), and
// rt::SlotList<R> (rt/SlotList.h), which reads and writes as std::vector<std::shared_ptr<R>>, and
// rt::InlineList<T, N> (rt/InlineList.h), which reads and writes as std::vector<T>.
// A record derived from another record declares `using RecordBase = Base;` and its own kAlias;
// then Value::as<Base>() and members of type std::shared_ptr<Base> accept it.
//
// Registration: rt::registerClassAlias<R>() (idempotent; the list of registered classes only
// grows). Decoding resolves an object's alias through the registry: an alias that is not
// registered decodes as a plain rt::Object (alias and members kept) whose as<R>() is null.
// So register every record class a file holds before reading it (readRecord, writeRecord,
// encodeRecord, decodeRecord and cloneRecord register their own R).
//
// Reading a record: the class's factory makes a default R and each member of the stream is
// assigned by name: numbers accept integers or doubles (int members take rt::toInt32 of a double,
// truncating toward zero and wrapping 32 bits; uint members rt::toUint32), bool members take the
// runtime's toBoolean, strings accept null, members the record does not declare are ignored and
// missing members keep their defaults. A member of record type that receives something else (an
// object of another or an unregistered class, a string, ...) is a DataError naming the member,
// except inside lists, where such elements read as null (lists are untyped in the file format).
//
// Writing: a sealed trait with the member names in visit order (accessors included, written from
// their getter). Integers in 29-bit range travel as AMF3 integers, other numbers as doubles.
// A record reached through several std::shared_ptr holders is written once and then referenced,
// so shared records and cycles survive a round trip; records held by value are always inline.
//
// Cycles: shared ownership cannot free records or values that reference each other in a loop.
// A decode frees whatever loops it built but did not hand out; a caller that drops a decoded
// graph which may loop (outside data) empties it with rt::releaseGraph (rt/Value.h).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rt/value/Amf3Reader.h"
#include "rt/value/Amf3Writer.h"
#include "rt/value/InlineList.h"
#include "rt/value/Number.h"
#include "rt/value/RecordArena.h"
#include "rt/value/SlotList.h"
#include "rt/value/Value.h"

namespace rt {

class ByteArray;

// What the codec knows about one record class (or anonymous struct). Made once per C++ type by
// recordClassOf<R>(); the function pointers are instantiated from R's visit().
struct RecordClass {
    std::string alias;       // "" for anonymous structs
    bool anonymous = false;  // no kAlias: written as an anonymous dynamic object
    const void* typeTag = nullptr;
    std::vector<std::string> names;  // members in visit order
    std::vector<bool> accessor;      // per member: computed (written, ignored on reading)

    // A default record, placed in arena when one is given.
    std::shared_ptr<void> (*create)(RecordArena* arena) = nullptr;
    // Reads the sealed values of a trait whose bound members appear in visit order.
    void (*readInOrder)(Amf3Reader&, void* obj, const int* traitOfVisit, std::size_t traitCount) = nullptr;
    void (*readMember)(Amf3Reader&, void* obj, int visitIndex) = nullptr;
    void (*assignMember)(void* obj, int visitIndex, const Value& v) = nullptr;
    void (*writeMembers)(Amf3Writer&, const void* obj) = nullptr;
    Value (*getMember)(const void* obj, int visitIndex) = nullptr;
    const RecordClass* base = nullptr;  // the declared RecordBase, if any
    std::shared_ptr<void> (*toBase)(const std::shared_ptr<void>&) = nullptr;

    // Visit index of a member name, or -1.
    int find(std::string_view name) const;
    // The name index; built once when the class description is made.
    void buildIndex();

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> byName_;
};

// The registry of class aliases (process-wide; registration is permanent).
void registerClass(const RecordClass& cls);  // does nothing when cls is registered already
const RecordClass* findClassByAlias(std::string_view alias);
bool isClassAliasRegistered(std::string_view alias);
std::vector<std::string> registeredClassAliases();  // in registration order, one per class

template <class R>
const RecordClass& recordClassOf();

template <class R>
void registerClassAlias() {
    registerClass(recordClassOf<R>());
}
template <class R>
bool isClassAliasRegistered() {
    return findClassByAlias(R::kAlias) == &recordClassOf<R>();
}

// Non-template workers of the helpers below (Record.cpp).
namespace detail {
Value makeRecordValue(std::shared_ptr<void> record, const RecordClass& cls);
void writeRecordAt(ByteArray& bytes, const RecordClass& cls, const void* obj);
std::shared_ptr<void> readRecordAt(ByteArray& bytes, const RecordClass& cls);
std::shared_ptr<void> decodeRecordFrom(const ByteArray& bytes, const RecordClass& cls);
std::shared_ptr<void> decodeRecordFrom(std::span<const std::uint8_t> bytes, const RecordClass& cls);
std::shared_ptr<ByteArray> encodeRecordToNew(const RecordClass& cls, const void* obj);
std::shared_ptr<void> cloneRecordVia(const RecordClass& cls, const void* obj);
[[noreturn]] void throwDataError(const std::string& what);
[[noreturn]] void wrongValue(const char* expected, const Value& got);
[[noreturn]] void wrongMarker(const char* expected, std::uint8_t marker);
[[noreturn]] void wrongRecord(const RecordClass& expected, const Amf3Reader& r, const Amf3Reader::Entry& got);
void rethrowInMember(const RecordClass* cls, const char* member);  // call inside a catch block
}  // namespace detail

// Writes r as one AMF3 value at the position of bytes.
template <class R>
void writeRecord(ByteArray& bytes, const R& r) {
    if constexpr (requires { R::kAlias; }) registerClassAlias<R>();
    detail::writeRecordAt(bytes, recordClassOf<R>(), &r);
}
// Reads one AMF3 value at the position of bytes; the record when it is an R, else null.
template <class R>
std::shared_ptr<R> readRecord(ByteArray& bytes) {
    if constexpr (requires { R::kAlias; }) registerClassAlias<R>();
    return std::static_pointer_cast<R>(detail::readRecordAt(bytes, recordClassOf<R>()));
}
// A new byte array holding the AMF3 encoding of r, its position at the end.
template <class R>
std::shared_ptr<ByteArray> encodeRecord(const R& r) {
    if constexpr (requires { R::kAlias; }) registerClassAlias<R>();
    return detail::encodeRecordToNew(recordClassOf<R>(), &r);
}
// Decodes one AMF3 value from the start of bytes, whatever its position (which is left as it is).
template <class R>
std::shared_ptr<R> decodeRecord(const ByteArray& bytes) {
    if constexpr (requires { R::kAlias; }) registerClassAlias<R>();
    return std::static_pointer_cast<R>(detail::decodeRecordFrom(bytes, recordClassOf<R>()));
}
// The same over bytes held elsewhere (part of a larger buffer), decoded where they lie.
template <class R>
std::shared_ptr<R> decodeRecord(std::span<const std::uint8_t> bytes) {
    if constexpr (requires { R::kAlias; }) registerClassAlias<R>();
    return std::static_pointer_cast<R>(detail::decodeRecordFrom(bytes, recordClassOf<R>()));
}
// A deep copy made through the encoding: shares nothing with r; records it references are copied
// once each (shared references stay shared inside the copy).
template <class R>
std::shared_ptr<R> cloneRecord(const R& r) {
    if constexpr (requires { R::kAlias; }) registerClassAlias<R>();
    return std::static_pointer_cast<R>(detail::cloneRecordVia(recordClassOf<R>(), &r));
}
// The same as Value::record(r).
template <class R>
Value recordValue(std::shared_ptr<R> r) {
    return Value::record(std::move(r));
}

template <class R>
Value Value::record(std::shared_ptr<R> r) {
    if (!r) return Value(nullptr);
    using Plain = std::remove_const_t<R>;
    return detail::makeRecordValue(std::const_pointer_cast<Plain>(std::move(r)), recordClassOf<Plain>());
}

// ---------------------------------------------------------------------------------------------
// Implementation: member codecs and visitors.
namespace detail {

struct NameVisitor {
    std::vector<std::string> names;
    std::vector<bool> computed;
    template <class T>
    void operator()(const char* name, T&) {
        names.emplace_back(name);
        computed.push_back(false);
    }
    template <class F>
    void accessor(const char* name, F&&) {
        names.emplace_back(name);
        computed.push_back(true);
    }
};

template <class T>
concept Visitable = std::is_class_v<T> && requires(T& t, NameVisitor& v) {
    t.visit(v);
};

template <class T>
concept HasAlias = requires {
    { T::kAlias } -> std::convertible_to<const char*>;
};

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class T>
struct Codec {
    static_assert(kAlwaysFalse<T>, "unsupported record member type (see rt/Record.h for the supported ones)");
};

inline bool isNullish(std::uint8_t marker) {
    return marker == amf3::kNull || marker == amf3::kUndefined;
}

template <>
struct Codec<bool> {
    static void read(Amf3Reader& r, bool& f, std::uint8_t m, bool) {
        if (m == amf3::kTrue || m == amf3::kFalse)
            f = m == amf3::kTrue;
        else
            f = r.readValueBody(m).toBoolean();
    }
    static void assign(const Value& v, bool& f, bool) { f = v.toBoolean(); }
    static void write(Amf3Writer& w, bool f) { w.writeBool(f); }
    static Value toValue(bool f) { return Value(f); }
};

template <>
struct Codec<std::int32_t> {
    static void read(Amf3Reader& r, std::int32_t& f, std::uint8_t m, bool) {
        if (m == amf3::kInteger)
            f = r.readIntegerBody();
        else if (m == amf3::kDouble)
            f = toInt32(r.readDoubleBody());
        else
            f = r.readValueBody(m).toInt();
    }
    static void assign(const Value& v, std::int32_t& f, bool) { f = v.toInt(); }
    static void write(Amf3Writer& w, std::int32_t f) { w.writeInt(f); }
    static Value toValue(std::int32_t f) { return Value(static_cast<int>(f)); }
};

template <>
struct Codec<std::uint32_t> {
    static void read(Amf3Reader& r, std::uint32_t& f, std::uint8_t m, bool) {
        if (m == amf3::kInteger)
            f = static_cast<std::uint32_t>(r.readIntegerBody());
        else if (m == amf3::kDouble)
            f = toUint32(r.readDoubleBody());
        else
            f = r.readValueBody(m).toUint();
    }
    static void assign(const Value& v, std::uint32_t& f, bool) { f = v.toUint(); }
    static void write(Amf3Writer& w, std::uint32_t f) { w.writeUint(f); }
    static Value toValue(std::uint32_t f) { return Value(static_cast<unsigned>(f)); }
};

template <>
struct Codec<double> {
    static void read(Amf3Reader& r, double& f, std::uint8_t m, bool) {
        if (m == amf3::kDouble)
            f = r.readDoubleBody();
        else if (m == amf3::kInteger)
            f = r.readIntegerBody();
        else
            f = r.readValueBody(m).toNumber();
    }
    static void assign(const Value& v, double& f, bool) { f = v.toNumber(); }
    static void write(Amf3Writer& w, double f) { w.writeNumber(f); }
    static Value toValue(double f) { return Value(f); }
};

template <>
struct Codec<std::string> {
    static void read(Amf3Reader& r, std::string& f, std::uint8_t m, bool) {
        if (m == amf3::kString)
            f = r.readStringCopy();
        else if (isNullish(m))
            f.clear();
        else
            f = r.readValueBody(m).toString();
    }
    static void assign(const Value& v, std::string& f, bool) {
        if (v.isNullish())
            f.clear();
        else
            f = v.toString();
    }
    static void write(Amf3Writer& w, const std::string& f) { w.writeString(f); }
    static Value toValue(const std::string& f) { return Value(f); }
};

template <>
struct Codec<Value> {
    static void read(Amf3Reader& r, Value& f, std::uint8_t m, bool) { f = r.readValueBody(m); }
    static void assign(const Value& v, Value& f, bool) { f = v; }
    static void write(Amf3Writer& w, const Value& f) { w.writeValue(f); }
    static Value toValue(const Value& f) { return f; }
};

template <>
struct Codec<std::shared_ptr<ByteArray>> {
    static void read(Amf3Reader& r, std::shared_ptr<ByteArray>& f, std::uint8_t m, bool element) {
        if (m == amf3::kByteArray)
            f = r.readByteArrayBody();
        else if (isNullish(m))
            f = nullptr;
        else
            assign(r.readValueBody(m), f, element);
    }
    static void assign(const Value& v, std::shared_ptr<ByteArray>& f, bool element) {
        if (v.isByteArray() || v.isNullish() || element)
            f = v.byteArray();
        else
            wrongValue("a byte array", v);
    }
    static void write(Amf3Writer& w, const std::shared_ptr<ByteArray>& f) {
        if (f)
            w.writeByteArray(*f);
        else
            w.writeNull();
    }
    static Value toValue(const std::shared_ptr<ByteArray>& f) { return Value(f); }
};

template <class E>
struct Codec<std::optional<E>> {
    static void read(Amf3Reader& r, std::optional<E>& f, std::uint8_t m, bool element) {
        if (isNullish(m)) {
            f.reset();
            return;
        }
        if (!f) f.emplace();
        Codec<E>::read(r, *f, m, element);
    }
    static void assign(const Value& v, std::optional<E>& f, bool element) {
        if (v.isNullish()) {
            f.reset();
            return;
        }
        if (!f) f.emplace();
        Codec<E>::assign(v, *f, element);
    }
    static void write(Amf3Writer& w, const std::optional<E>& f) {
        if (f)
            Codec<E>::write(w, *f);
        else
            w.writeNull();
    }
    static Value toValue(const std::optional<E>& f) { return f ? Codec<E>::toValue(*f) : Value(nullptr); }
};

template <class E>
struct Codec<std::vector<E>> {
    static void read(Amf3Reader& r, std::vector<E>& f, std::uint8_t m, bool element) {
        if (isNullish(m)) {
            f.clear();
            return;
        }
        if (m != amf3::kArray) {
            if (m >= amf3::kVectorInt && m <= amf3::kVectorObject) {
                assign(r.readValueBody(m), f, element);
                return;
            }
            wrongMarker("an array", m);
        }
        Amf3Reader::ArrayHeader h = r.readArrayHeader();
        if (h.reference) {
            assign(r.entryValue(h.value), f, element);
            return;
        }
        Amf3Reader::Nested nested(r);
        f.clear();
        f.reserve(h.value < 1024 ? h.value : 1024);
        for (std::size_t i = 0; i < h.value; ++i) {
            E e{};
            Codec<E>::read(r, e, r.readMarker(), true);
            f.push_back(std::move(e));
        }
    }
    static void assign(const Value& v, std::vector<E>& f, bool element) {
        if (v.isNullish()) {
            f.clear();
            return;
        }
        auto a = v.array();
        if (!a) {
            if (element) {
                f.clear();
                return;
            }
            wrongValue("an array", v);
        }
        std::vector<E> out;  // a separate list: v may hold f's own elements
        out.reserve(a->dense.size());
        for (const Value& x : a->dense) {
            E e{};
            Codec<E>::assign(x, e, true);
            out.push_back(std::move(e));
        }
        f = std::move(out);
    }
    static void write(Amf3Writer& w, const std::vector<E>& f) {
        w.beginArray(f.size());
        Amf3Writer::Nested nested(w);
        for (const auto& e : f) Codec<E>::write(w, e);
    }
    static Value toValue(const std::vector<E>& f) {
        Value v = Value::newArray();
        auto a = v.array();
        a->dense.reserve(f.size());
        for (const auto& e : f) a->dense.push_back(Codec<E>::toValue(e));
        return v;
    }
};

// A list of slots reads and writes as the std::vector<std::shared_ptr<R>> it stands for.
template <class R>
struct Codec<SlotList<R>> {
    using List = std::vector<std::shared_ptr<R>>;
    static void read(Amf3Reader& r, SlotList<R>& f, std::uint8_t m, bool element) {
        List records;
        Codec<List>::read(r, records, m, element);
        f.assign(std::move(records));
    }
    static void assign(const Value& v, SlotList<R>& f, bool element) {
        List records;
        Codec<List>::assign(v, records, element);
        f.assign(std::move(records));
    }
    static void write(Amf3Writer& w, const SlotList<R>& f) {
        w.beginArray(f.size());
        Amf3Writer::Nested nested(w);
        for (const auto& p : f) Codec<std::shared_ptr<R>>::writeReference(w, p.get());
    }
    static Value toValue(const SlotList<R>& f) {
        Value v = Value::newArray();
        auto a = v.array();
        a->dense.reserve(f.size());
        for (std::size_t i = 0; i < f.size(); ++i) a->dense.push_back(Value::record(f.shared(i)));
        return v;
    }
};

// A list with inline room reads and writes as the std::vector<E> it stands for.
template <class E, std::size_t N>
struct Codec<InlineList<E, N>> {
    using List = std::vector<E>;
    static void read(Amf3Reader& r, InlineList<E, N>& f, std::uint8_t m, bool element) {
        List values;
        Codec<List>::read(r, values, m, element);
        f.assign(values.begin(), values.end());
    }
    static void assign(const Value& v, InlineList<E, N>& f, bool element) {
        List values;
        Codec<List>::assign(v, values, element);
        f.assign(values.begin(), values.end());
    }
    static void write(Amf3Writer& w, const InlineList<E, N>& f) {
        w.beginArray(f.size());
        Amf3Writer::Nested nested(w);
        for (const auto& e : f) Codec<E>::write(w, e);
    }
    static Value toValue(const InlineList<E, N>& f) { return Codec<List>::toValue(List(f.begin(), f.end())); }
};

// Members of an object value assigned by name to t (anonymous structs and mismatched objects).
template <class T>
void assignMembersByName(const Value& v, T& t) {
    const RecordClass& cls = recordClassOf<T>();
    for (std::size_t i = 0; i < cls.names.size(); ++i) {
        if (cls.accessor[i] || !v.has(cls.names[i])) continue;
        cls.assignMember(&t, static_cast<int>(i), v.get(cls.names[i]));
    }
}

template <Visitable R>
struct Codec<std::shared_ptr<R>> {
    static void read(Amf3Reader& r, std::shared_ptr<R>& f, std::uint8_t m, bool element) {
        if (isNullish(m)) {
            f = nullptr;
            return;
        }
        if (m != amf3::kObject) {
            if (element) {
                (void)r.readValueBody(m);
                f = nullptr;
                return;
            }
            wrongMarker(HasAlias<R> ? "a record" : "an object", m);
        }
        const RecordClass& cls = recordClassOf<R>();
        resolve(r, f, r.readObjectEntry(cls.anonymous ? &cls : nullptr), element);
    }
    // The record of table entry idx into f.
    static void resolve(Amf3Reader& r, std::shared_ptr<R>& f, std::size_t idx, bool element) {
        const RecordClass& cls = recordClassOf<R>();
        const Amf3Reader::Entry& e = r.entry(idx);
        if (e.cls == &cls) {  // the usual case: a record of exactly the member's class
            f = std::static_pointer_cast<R>(e.record);
        } else if (auto p = castRecord(e.cls, e.record, cls.typeTag)) {
            f = std::static_pointer_cast<R>(std::move(p));
        } else if constexpr (!HasAlias<R>) {
            f = std::make_shared<R>();
            assignMembersByName(r.entryValue(idx), *f);
        } else if (element) {
            f = nullptr;
        } else {
            wrongRecord(cls, r, e);
        }
    }
    static void assign(const Value& v, std::shared_ptr<R>& f, bool element) {
        if (v.isNullish()) {
            f = nullptr;
            return;
        }
        if (auto p = v.as<R>()) {
            f = std::move(p);
        } else if (!HasAlias<R> && v.isObject()) {
            f = std::make_shared<R>();
            assignMembersByName(v, *f);
        } else if (element) {
            f = nullptr;
        } else {
            wrongValue(recordClassOf<R>().alias.empty() ? "an object" : recordClassOf<R>().alias.c_str(), v);
        }
    }
    static void write(Amf3Writer& w, const std::shared_ptr<R>& f) { writeReference(w, f.get()); }
    // A reference to a record, null for none, however the reference is held.
    static void writeReference(Amf3Writer& w, const R* p) {
        if (p)
            w.writeRecord(recordClassOf<R>(), p, p);
        else
            w.writeNull();
    }
    static Value toValue(const std::shared_ptr<R>& f) { return Value::record(f); }
};

template <Visitable R>
struct Codec<R> {
    static void read(Amf3Reader& r, R& f, std::uint8_t m, bool element) {
        if constexpr (!HasAlias<R>) {
            // An anonymous struct (joint points: tens of thousands in a sprite) is read in place.
            if (m == amf3::kObject) {
                R fresh{};
                const std::size_t idx = r.readObjectEntryInto(recordClassOf<R>(), &fresh);
                if (r.entry(idx).kind == Amf3Reader::Entry::Kind::Inline) {
                    f = std::move(fresh);
                    return;
                }
                std::shared_ptr<R> p;
                Codec<std::shared_ptr<R>>::resolve(r, p, idx, element);
                f = p ? R(*p) : R{};
                return;
            }
        }
        std::shared_ptr<R> p;
        Codec<std::shared_ptr<R>>::read(r, p, m, element);
        f = p ? R(*p) : R{};
    }
    static void assign(const Value& v, R& f, bool element) {
        std::shared_ptr<R> p;
        Codec<std::shared_ptr<R>>::assign(v, p, element);
        f = p ? R(*p) : R{};
    }
    static void write(Amf3Writer& w, const R& f) { w.writeRecord(recordClassOf<R>(), &f, nullptr); }
    static Value toValue(const R& f) { return Value::record(std::make_shared<R>(f)); }
};

struct InOrderReadVisitor {
    Amf3Reader& r;
    const RecordClass* cls;
    const int* traitOfVisit;
    std::size_t traitCount;
    std::size_t cursor = 0;
    int k = 0;
    template <class T>
    void operator()(const char* name, T& f) {
        int t = traitOfVisit[k++];
        if (t < 0) return;
        while (cursor < static_cast<std::size_t>(t)) {
            r.skipValue();
            ++cursor;
        }
        try {
            Codec<T>::read(r, f, r.readMarker(), false);
        } catch (...) {
            rethrowInMember(cls, name);
        }
        ++cursor;
    }
    template <class F>
    void accessor(const char*, F&&) {
        ++k;
    }
};

struct ReadMemberVisitor {
    Amf3Reader& r;
    const RecordClass* cls;
    int target;
    int k = 0;
    template <class T>
    void operator()(const char* name, T& f) {
        if (k++ != target) return;
        try {
            Codec<T>::read(r, f, r.readMarker(), false);
        } catch (...) {
            rethrowInMember(cls, name);
        }
    }
    template <class F>
    void accessor(const char*, F&&) {
        if (k++ == target) r.skipValue();
    }
};

struct AssignMemberVisitor {
    const Value& v;
    int target;
    int k = 0;
    template <class T>
    void operator()(const char*, T& f) {
        if (k++ == target) Codec<T>::assign(v, f, false);
    }
    template <class F>
    void accessor(const char*, F&&) {
        ++k;
    }
};

struct GetMemberVisitor {
    int target;
    Value out;
    int k = 0;
    template <class T>
    void operator()(const char*, T& f) {
        if (k++ == target) out = Codec<T>::toValue(f);
    }
    template <class F>
    void accessor(const char*, F&& get) {
        if (k++ == target) out = get();
    }
};

struct WriteVisitor {
    Amf3Writer& w;
    bool names;  // anonymous dynamic objects carry a name before each value
    template <class T>
    void operator()(const char* name, T& f) {
        if (names) w.writeStringBody(name);
        Codec<T>::write(w, f);
    }
    template <class F>
    void accessor(const char* name, F&& get) {
        if (names) w.writeStringBody(name);
        w.writeValue(get());
    }
};

template <class R>
RecordClass makeRecordClass() {
    static_assert(Visitable<R>, "a record needs template <class V> void visit(V&)");
    static_assert(std::is_default_constructible_v<R>, "a record needs a default constructor");
    RecordClass c;
    if constexpr (HasAlias<R>) {
        c.alias = R::kAlias;
    } else {
        c.anonymous = true;
    }
    c.typeTag = typeTagOf<R>();
    {
        R probe{};
        NameVisitor nv;
        probe.visit(nv);
        c.names = std::move(nv.names);
        c.accessor = std::move(nv.computed);
    }
    c.create = [](RecordArena* arena) -> std::shared_ptr<void> {
        if (arena) return arena->make<R>();
        return std::make_shared<R>();
    };
    c.readInOrder = [](Amf3Reader& r, void* obj, const int* traitOfVisit, std::size_t traitCount) {
        InOrderReadVisitor v{r, &recordClassOf<R>(), traitOfVisit, traitCount};
        static_cast<R*>(obj)->visit(v);
        while (v.cursor < traitCount) {
            r.skipValue();
            ++v.cursor;
        }
    };
    c.readMember = [](Amf3Reader& r, void* obj, int index) {
        ReadMemberVisitor v{r, &recordClassOf<R>(), index};
        static_cast<R*>(obj)->visit(v);
    };
    c.assignMember = [](void* obj, int index, const Value& value) {
        AssignMemberVisitor v{value, index};
        static_cast<R*>(obj)->visit(v);
    };
    c.writeMembers = [](Amf3Writer& w, const void* obj) {
        WriteVisitor v{w, !HasAlias<R>};
        // The visitor only reads the members; visit() is non-const because readers share it.
        const_cast<R*>(static_cast<const R*>(obj))->visit(v);
    };
    c.getMember = [](const void* obj, int index) {
        GetMemberVisitor v{index, Value()};
        const_cast<R*>(static_cast<const R*>(obj))->visit(v);
        return std::move(v.out);
    };
    if constexpr (requires { typename R::RecordBase; }) {
        using B = typename R::RecordBase;
        static_assert(std::is_base_of_v<B, R> && !std::is_same_v<B, R>, "RecordBase must be a base class");
        c.base = &recordClassOf<B>();
        c.toBase = [](const std::shared_ptr<void>& p) -> std::shared_ptr<void> {
            return std::static_pointer_cast<B>(std::static_pointer_cast<R>(p));
        };
    }
    c.buildIndex();
    return c;
}

}  // namespace detail

template <class R>
const RecordClass& recordClassOf() {
    // Never destroyed: a worker thread may still be decoding a file while the process exits, and a
    // class made first on that thread would otherwise be torn down before the thread is stopped.
    static const RecordClass& cls = *new RecordClass(detail::makeRecordClass<R>());
    return cls;
}

}  // namespace rt
