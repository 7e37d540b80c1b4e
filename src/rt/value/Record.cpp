/*
 * Keeps the process-wide table from alias to record class, and turns typed records into AMF3
 * bytes, rt::Value objects or deep copies by way of the function pointers in a RecordClass.
 * Encoding hands the class and the struct to an Amf3Writer. Decoding goes through readTop, which
 * reads one value and uses castRecord to accept the wanted class or one derived from it, giving
 * null for other values. The registry is the only state shared between calls, and its mutex guards
 * it. Malformed or mismatched members end in a DataError whose text the helpers here build.
 */
#include "rt/value/Record.h"

#include <algorithm>
#include <exception>
#include <mutex>

#include "rt/value/ByteArray.h"

namespace rt {

int RecordClass::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? -1 : it->second;
}

// Maps each name to its visit index. For names x, y, x the result is x to 0 and y to 1, so find
// never returns the repeated member's index 2. Until this has run, find gives -1 for every name.
void RecordClass::buildIndex() {
    byName_.clear();
    for (std::size_t i = 0; i < names.size(); ++i)
        byName_.emplace(names[i], static_cast<int>(i));  // first wins
}

namespace {

// The alias registry. Registration is process-wide and permanent, as the runtime's is; the game
// registers its classes once at start-up or before each reader, always on the main thread.
// Files may be decoded on worker threads (the battle loader reads ahead) while the main thread
// registers classes: the registry is guarded.
struct Registry {
    std::mutex mutex;
    std::vector<const RecordClass*> classes;  // in registration order, each once
    // Lookup by string_view without building a std::string needs both this transparent hash and
    // the transparent std::equal_to<>.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, const RecordClass*, Hash, std::equal_to<>> byAlias;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

// Identity is the address of cls, not its alias, and only the pointer is kept, so cls must live as
// long as the process. If A and then B register under one alias, registering A again returns early
// and the alias still leads to B.
void registerClass(const RecordClass& cls) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (std::find(r.classes.begin(), r.classes.end(), &cls) != r.classes.end()) return;
    r.byAlias[cls.alias] = &cls;  // a later class registered under the same alias takes it over
    r.classes.push_back(&cls);
}

const RecordClass* findClassByAlias(std::string_view alias) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byAlias.find(alias);
    return it == r.byAlias.end() ? nullptr : it->second;
}

bool isClassAliasRegistered(std::string_view alias) {
    return findClassByAlias(alias) != nullptr;
}

// Lists classes rather than map keys, so an alias shared by two classes appears twice.
std::vector<std::string> registeredClassAliases() {
    std::vector<std::string> out;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (const RecordClass* c : r.classes) out.push_back(c->alias);
    return out;
}

// Climbs from the record's own class towards its bases until the type tag matches. A null class or
// null record gives null.
std::shared_ptr<void> castRecord(const RecordClass* cls, const std::shared_ptr<void>& p, const void* wanted) {
    std::shared_ptr<void> cur = p;
    for (; cls && cur; cls = cls->base) {
        if (cls->typeTag == wanted) return cur;
        if (!cls->toBase) break;
        // The pointer must move in step with cls: a base part may lie at another address than the
        // whole struct, and void pointers hide that. The result still shares ownership of the
        // whole record.
        cur = cls->toBase(cur);
    }
    return nullptr;
}

namespace detail {

void throwDataError(const std::string& what) {
    throw DataError(what);
}

namespace {
std::string describe(const Value& v) {
    switch (v.type()) {
        case Value::Type::Undefined:
            return "undefined";
        case Value::Type::Null:
            return "null";
        case Value::Type::Boolean:
            return "a Boolean";
        case Value::Type::Int:
        case Value::Type::Number:
            return "a number";
        case Value::Type::String:
            return "a string";
        case Value::Type::Date:
            return "a date";
        case Value::Type::Xml:
            return "XML";
        case Value::Type::Array:
            return "an array";
        case Value::Type::ByteArray:
            return "a byte array";
        case Value::Type::Object: {
            auto o = v.object();
            if (o->alias.empty()) return "an anonymous object";
            if (!o->recordClass) return "an object of the unregistered class \"" + o->alias + "\"";
            return "an object of class \"" + o->alias + "\"";
        }
    }
    return "a value";
}
}  // namespace

void wrongValue(const char* expected, const Value& got) {
    throw DataError(std::string("AMF3: expected ") + expected + ", found " + describe(got));
}

void wrongMarker(const char* expected, std::uint8_t marker) {
    throw DataError(std::string("AMF3: expected ") + expected + ", found " + amf3::markerName(marker));
}

void wrongRecord(const RecordClass& expected, const Amf3Reader& r, const Amf3Reader::Entry& got) {
    std::string found;
    if (got.kind == Amf3Reader::Entry::Kind::Record && got.cls)
        found = "an object of class \"" + got.cls->alias + "\"";
    else if (got.kind == Amf3Reader::Entry::Kind::Value)
        found = describe(r.storedValue(got));
    else
        found = "an array";
    throw DataError("AMF3: expected an object of class \"" + expected.alias + "\", found " + found);
}

// Only a DataError gains the member's name; other exceptions pass through unchanged. Nested
// members each add their part, innermost first, as in "... in Data.Attack.x in Data.Frame.attack".
void rethrowInMember(const RecordClass* cls, const char* member) {
    std::string where = (cls && !cls->alias.empty() ? cls->alias : std::string("object")) + "." + member;
    try {
        throw;
    } catch (const DataError& e) {
        throw DataError(std::string(e.what()) + " in " + where);
    }
}

// An anonymous struct is copied member by member, computed ones included, while a record with an
// alias is shared, not copied. The record must not be null, as getMember reads through it.
Value makeRecordValue(std::shared_ptr<void> record, const RecordClass& cls) {
    auto o = std::make_shared<Object>();
    if (cls.anonymous) {
        // Anonymous structs become plain dynamic objects.
        for (std::size_t i = 0; i < cls.names.size(); ++i)
            o->members.set(cls.names[i], cls.getMember(record.get(), static_cast<int>(i)));
        return Value(o);
    }
    o->alias = cls.alias;
    o->dynamic = false;
    o->record = std::move(record);
    o->recordClass = &cls;
    return Value(o);
}

namespace {
// The record of class cls at the reader's position, or null for any other value.
std::shared_ptr<void> readTop(Amf3Reader& r, const RecordClass& cls) {
    std::uint8_t m = r.readMarker();
    std::shared_ptr<void> p;
    auto shell = std::make_shared<Object>();
    if (m == amf3::kObject) {
        // An anonymous object carries no alias to look up, so the wanted class is passed in to say
        // which struct to build.
        std::size_t idx = r.readObjectEntry(cls.anonymous ? &cls : nullptr);
        const Amf3Reader::Entry& e = r.entry(idx);
        p = castRecord(e.cls, e.record, cls.typeTag);
        // The shell holds the record as decoded, with its own class, not the pointer cast to a
        // base.
        shell->record = e.record;
        shell->recordClass = e.cls;
    } else {
        (void)r.readValueBody(m);
    }
    if (p) {
        r.finish(Value(shell));
    } else {
        r.abandon();  // nothing of it is handed out
    }
    return p;
}
}  // namespace

void writeRecordAt(ByteArray& bytes, const RecordClass& cls, const void* obj) {
    // Encoding into a separate buffer leaves bytes untouched if a getter or the writer throws.
    std::vector<std::uint8_t> out;
    Amf3Writer w(out);
    // The second obj is the record's identity: a later shared reference to the same struct is then
    // written as a reference, which lets cycles through the root end.
    w.writeRecord(cls, obj, obj);
    bytes.writeRaw(out.data(), out.size());
}

std::shared_ptr<void> readRecordAt(ByteArray& bytes, const RecordClass& cls) {
    Amf3Reader r(bytes.data().data(), bytes.length(), bytes.position());
    std::shared_ptr<void> p = readTop(r, cls);
    // Reached for a null result too, but not after an exception, which leaves the position where
    // it was.
    bytes.setPosition(r.position());
    return p;
}

std::shared_ptr<void> decodeRecordFrom(const ByteArray& bytes, const RecordClass& cls) {
    return decodeRecordFrom(std::span<const std::uint8_t>(bytes.data()), cls);
}

std::shared_ptr<void> decodeRecordFrom(std::span<const std::uint8_t> bytes, const RecordClass& cls) {
    Amf3Reader r(bytes.data(), bytes.size(), 0);
    r.placeRecordsTogether();
    return readTop(r, cls);
}

std::shared_ptr<ByteArray> encodeRecordToNew(const RecordClass& cls, const void* obj) {
    auto b = std::make_shared<ByteArray>();
    Amf3Writer w(b->data());
    w.writeRecord(cls, obj, obj);
    // The writer appends straight to the underlying buffer and knows nothing of the position, so
    // it is set here.
    b->setPosition(b->length());
    return b;
}

// Computed members are written but ignored on reading. An int such as 300000000, above the AMF3
// integer limit of 268435455, travels as a double and returns unchanged through toInt32.
std::shared_ptr<void> cloneRecordVia(const RecordClass& cls, const void* obj) {
    std::vector<std::uint8_t> out;
    Amf3Writer w(out);
    w.writeRecord(cls, obj, obj);
    Amf3Reader r(out.data(), out.size(), 0);
    r.placeRecordsTogether();
    return readTop(r, cls);
}

}  // namespace detail
}  // namespace rt
