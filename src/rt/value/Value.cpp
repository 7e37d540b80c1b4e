/*
 * Implements the dynamic value on top of a variant whose index is the type, so nearly every method
 * branches on type() and then reads the matching alternative. Arrays, objects and byte arrays are
 * held by shared pointer: copies of a value refer to the same container, and a write through one
 * is seen through the others. An object is either a plain member map or a shell around a typed
 * record, and member access, comparison and release each choose between the two. Comparison and
 * printing carry sets of visited containers so that cycles end, while releaseGraph takes such
 * cycles apart.
 */
#include "rt/value/Value.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <set>
#include <unordered_set>
#include <utility>

#include "rt/value/ByteArray.h"
#include "rt/value/Number.h"
#include "rt/value/Record.h"

namespace rt {

namespace {

// Gives stringValue() something with static lifetime to return a reference to when the value holds
// no string.
const std::string kEmpty;

// Dense index of an array key ("0", "17"), or -1 for other keys.
long long arrayIndex(const std::string& key) {
    // Ten digits are enough for the largest index, 4294967294, and the length cap also keeps n far
    // from overflowing a long long.
    if (key.empty() || key.size() > 10) return -1;
    // Only the canonical spelling counts as an index: "0" gives 0, but "007" stays a string key,
    // so it cannot collide with "7".
    if (key.size() > 1 && key[0] == '0') return -1;
    long long n = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    // 4294967295 itself is refused, so "4294967294" is the last key that yields an index.
    return n < 4294967295LL ? n : -1;
}

// Formats in UTC whatever the machine's time zone, for example 0 gives "Thu Jan 1 00:00:00
// GMT+0000 1970".
std::string dateToString(double t) {
    // Must come before the cast to time_t below, which is undefined for NaN and for values out of
    // range.
    if (std::isnan(t) || std::fabs(t) > 8.64e15) return "Invalid Date";
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // floor rather than truncation keeps times before 1970 in the right second: -1 ms becomes
    // second -1, which is 23:59:59 on 31 December 1969, not midnight of the next day.
    std::time_t secs = static_cast<std::time_t>(std::floor(t / 1000.0));
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %s %d %02d:%02d:%02d GMT+0000 %d", kDays[tm.tm_wday],
                  kMonths[tm.tm_mon], tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_year + 1900);
    return buf;
}

// Joins the dense elements with commas; named members are not printed. The set holds only the
// arrays on the current path from the outermost one, not all arrays met so far.
std::string arrayToString(const Array& a, std::set<const Array*>& seen) {
    if (!seen.insert(&a).second) return "";  // a cycle prints as empty
    std::string out;
    for (std::size_t i = 0; i < a.dense.size(); ++i) {
        if (i) out += ',';
        const Value& v = a.dense[i];
        // Undefined and null leave their place empty but keep the comma, so 1, undefined, 3 prints
        // as "1,,3".
        if (v.isNullish()) continue;
        // Nested arrays recurse here with the same set. Going through toString() would start a
        // fresh set, and an array containing itself would then recurse without end.
        if (v.isArray())
            out += arrayToString(*v.array(), seen);
        else
            out += v.toString();
    }
    // Taken off the path again, so an array that appears twice side by side is printed both times
    // and only a real cycle prints as empty.
    seen.erase(&a);
    return out;
}

// nanEqual picks between the two notions of equality: strictEquals passes false, so NaN differs
// from itself, and DeepEq passes true, so a copied NaN matches its source. Zero and negative zero
// are equal in both.
bool numbersEqual(double a, double b, bool nanEqual) {
    if (std::isnan(a) || std::isnan(b)) return nanEqual && std::isnan(a) && std::isnan(b);
    return a == b;
}

// The members of an object in order (records through their class, accessors left out).
std::vector<std::pair<std::string, Value>> membersOf(const Object& o) {
    std::vector<std::pair<std::string, Value>> out;
    // A shell counts as a record only when both pointers are set; otherwise its member map is
    // used. get, set, has and releaseGraph make the same test, so they agree on where the members
    // live.
    if (o.record && o.recordClass) {
        const RecordClass& c = *o.recordClass;
        for (std::size_t i = 0; i < c.names.size(); ++i)
            if (!c.accessor[i])
                out.emplace_back(c.names[i], c.getMember(o.record.get(), static_cast<int>(i)));
    } else {
        for (const auto& [k, v] : o.members) out.emplace_back(k, v);
    }
    return out;
}

// Identity of an object for cycle detection: a record is the same object whatever shell holds it.
const void* identityOf(const Object& o) {
    return o.record ? o.record.get() : static_cast<const void*>(&o);
}

// State of one deep comparison. A pair stays in the set after its comparison has finished, which
// is sound because the first mismatch makes the whole result false: a pair met again is either
// still open or already found equal.
struct DeepEq {
    std::set<std::pair<const void*, const void*>> assumed;  // pairs being compared further up

    bool eq(const Value& a, const Value& b) {
        // Comes before the type test because an integer may be stored as Int on one side and
        // Number on the other; Int 1 and Number 1.0 are equal.
        if (a.isNumber() && b.isNumber()) return numbersEqual(a.toNumber(), b.toNumber(), true);
        if (a.type() != b.type()) return false;
        switch (a.type()) {
            case Value::Type::Undefined:
            case Value::Type::Null:
                return true;
            case Value::Type::Boolean:
                return a.boolValue() == b.boolValue();
            case Value::Type::String:
                return a.stringValue() == b.stringValue();
            case Value::Type::Date:
                return numbersEqual(a.dateValue().time, b.dateValue().time, true);
            case Value::Type::Xml:
                return *a.xmlValue() == *b.xmlValue();
            case Value::Type::ByteArray:
                return a.byteArray()->data() == b.byteArray()->data();
            case Value::Type::Array: {
                auto x = a.array(), y = b.array();
                if (x == y) return true;
                // Meeting a pair again means a cycle or a shared part, so it is taken as equal and
                // any difference is left to the comparison that first entered it. Without this,
                // two self-containing arrays would recurse forever.
                if (!assumed.insert({x.get(), y.get()}).second) return true;
                // The size checks also guard the loops below, which index y's elements and advance
                // its iterator without bounds tests of their own.
                if (x->dense.size() != y->dense.size() || x->named.size() != y->named.size()) return false;
                for (std::size_t i = 0; i < x->dense.size(); ++i)
                    if (!eq(x->dense[i], y->dense[i])) return false;
                // Both maps are walked in step, so order matters: the same keys added in a
                // different order compare as unequal.
                auto it = y->named.begin();
                for (const auto& [k, v] : x->named) {
                    if (it->first != k || !eq(v, it->second)) return false;
                    ++it;
                }
                return true;
            }
            case Value::Type::Object: {
                auto x = a.object(), y = b.object();
                // Comparing by record identity lets two shells around one record match at once,
                // and keys the set by the record instead of by a shell.
                const void* ix = identityOf(*x);
                const void* iy = identityOf(*y);
                if (ix == iy) return true;
                if (!assumed.insert({ix, iy}).second) return true;
                // Typed objects must carry the same alias; equal members under different aliases
                // do not make them equal.
                if (x->alias != y->alias) return false;
                auto mx = membersOf(*x), my = membersOf(*y);
                if (mx.size() != my.size()) return false;
                for (std::size_t i = 0; i < mx.size(); ++i)
                    if (mx[i].first != my[i].first || !eq(mx[i].second, my[i].second)) return false;
                return true;
            }
            default:
                return false;
        }
    }
};

}  // namespace

// Values up to 2147483647 are stored as Int. 2147483648 would turn negative as a 32-bit signed
// integer, so it is kept as a double, which holds every 32-bit value exactly.
Value::Value(unsigned u) {
    if (u <= 0x7FFFFFFFu)
        v_ = static_cast<std::int32_t>(u);
    else
        v_ = static_cast<double>(u);
}

// Turning a null pointer into the null value means a value built here with type Array has an array
// behind it. toString() and DeepEq dereference on the strength of the type alone. The two
// constructors below keep the same rule.
Value::Value(std::shared_ptr<Array> a) {
    if (a)
        v_ = std::move(a);
    else
        v_ = Null{};
}
Value::Value(std::shared_ptr<Object> o) {
    if (o)
        v_ = std::move(o);
    else
        v_ = Null{};
}
Value::Value(std::shared_ptr<ByteArray> b) {
    if (b)
        v_ = std::move(b);
    else
        v_ = Null{};
}

Value Value::newArray() {
    return Value(std::make_shared<Array>());
}
Value Value::newObject() {
    return Value(std::make_shared<Object>());
}

bool Value::toBoolean() const {
    switch (type()) {
        case Type::Undefined:
        case Type::Null:
            return false;
        case Type::Boolean:
            return std::get<bool>(v_);
        case Type::Int:
            return std::get<std::int32_t>(v_) != 0;
        case Type::Number: {
            double d = std::get<double>(v_);
            return d != 0 && !std::isnan(d);
        }
        case Type::String:
            return !std::get<std::string>(v_).empty();
        // Dates, XML, arrays, objects and byte arrays are true whatever they hold, including an
        // empty array or an invalid date.
        default:
            return true;
    }
}

double Value::toNumber() const {
    switch (type()) {
        case Type::Undefined:
            return std::numeric_limits<double>::quiet_NaN();
        case Type::Null:
            return 0;
        case Type::Boolean:
            return std::get<bool>(v_) ? 1 : 0;
        case Type::Int:
            return std::get<std::int32_t>(v_);
        case Type::Number:
            return std::get<double>(v_);
        case Type::String:
            return stringToNumber(std::get<std::string>(v_));
        case Type::Date:
            return std::get<DateValue>(v_).time;
        // Objects give NaN directly, without going through their "[object ...]" text.
        case Type::Object:
            return std::numeric_limits<double>::quiet_NaN();
        // XML, arrays and byte arrays convert through their text, so an array holding just 5 is
        // parsed from "5", and one holding 1 and 2 from "1,2".
        default:
            return stringToNumber(toString());
    }
}

std::int32_t Value::toInt() const {
    if (type() == Type::Int) return std::get<std::int32_t>(v_);
    return toInt32(toNumber());
}

std::uint32_t Value::toUint() const {
    // The cast wraps modulo 2^32, so -1 becomes 4294967295.
    if (type() == Type::Int) return static_cast<std::uint32_t>(std::get<std::int32_t>(v_));
    return toUint32(toNumber());
}

std::string Value::toString() const {
    switch (type()) {
        case Type::Undefined:
            return "undefined";
        case Type::Null:
            return "null";
        case Type::Boolean:
            return std::get<bool>(v_) ? "true" : "false";
        case Type::Int:
            return std::to_string(std::get<std::int32_t>(v_));
        case Type::Number:
            return numberToString(std::get<double>(v_));
        case Type::String:
            return std::get<std::string>(v_);
        case Type::Date:
            return dateToString(std::get<DateValue>(v_).time);
        case Type::Xml:
            return std::get<XmlValue>(v_).text;
        case Type::Array: {
            std::set<const Array*> seen;
            return arrayToString(*std::get<std::shared_ptr<Array>>(v_), seen);
        }
        case Type::Object: {
            const auto& o = std::get<std::shared_ptr<Object>>(v_);
            if (o->alias.empty()) return "[object Object]";
            // Keeps only what follows the last dot or colon: "a.b::Foo" prints as "[object Foo]".
            // An alias with neither is printed whole.
            auto dot = o->alias.find_last_of(".:");
            return "[object " + (dot == std::string::npos ? o->alias : o->alias.substr(dot + 1)) + "]";
        }
        case Type::ByteArray: {
            const auto& d = std::get<std::shared_ptr<ByteArray>>(v_)->data();
            // The bytes are copied as they are, zero bytes included, with no decoding.
            return std::string(d.begin(), d.end());
        }
    }
    return {};
}

// Reads without converting: a value holding Int 1 gives false here, though toBoolean() gives true.
bool Value::boolValue() const {
    const bool* b = std::get_if<bool>(&v_);
    return b && *b;
}

// The reference points into this value when it holds a string, so it must not be used after the
// value is destroyed or assigned to.
const std::string& Value::stringValue() const {
    const std::string* s = std::get_if<std::string>(&v_);
    return s ? *s : kEmpty;
}

DateValue Value::dateValue() const {
    const DateValue* d = std::get_if<DateValue>(&v_);
    // NaN marks an invalid date, so a value of another type cannot be mistaken for time 0, the
    // start of 1970.
    return d ? *d : DateValue{std::numeric_limits<double>::quiet_NaN()};
}

const XmlValue* Value::xmlValue() const {
    return std::get_if<XmlValue>(&v_);
}

// Returns a shared pointer, so the array stays alive while the caller uses it, even if this value
// is changed meanwhile. object() and byteArray() do the same.
std::shared_ptr<Array> Value::array() const {
    const auto* p = std::get_if<std::shared_ptr<Array>>(&v_);
    return p ? *p : nullptr;
}
std::shared_ptr<Object> Value::object() const {
    const auto* p = std::get_if<std::shared_ptr<Object>>(&v_);
    return p ? *p : nullptr;
}
std::shared_ptr<ByteArray> Value::byteArray() const {
    const auto* p = std::get_if<std::shared_ptr<ByteArray>>(&v_);
    return p ? *p : nullptr;
}

Value Value::get(const std::string& key) const {
    if (auto o = object()) {
        if (o->record && o->recordClass) {
            // A negative result means the class has no such member. A record's own class decides
            // alone: the shell's member map is not consulted.
            int k = o->recordClass->find(key);
            return k < 0 ? Value() : o->recordClass->getMember(o->record.get(), k);
        }
        const Value* v = o->members.find(key);
        return v ? *v : Value();
    }
    if (auto a = array()) {
        long long i = arrayIndex(key);
        if (i >= 0 && static_cast<std::size_t>(i) < a->dense.size())
            return a->dense[static_cast<std::size_t>(i)];
        // An index beyond the dense part is looked up by name too, because set() stores far
        // indices there under their string key.
        const Value* v = a->named.find(key);
        return v ? *v : Value();
    }
    return Value();
}

// Const because the value itself keeps the same pointer; what changes is the container it shares
// with its copies.
void Value::set(const std::string& key, Value value) const {
    if (auto o = object()) {
        if (o->record && o->recordClass) {
            // Sealed records take only their own members; accessors ignore what they are given.
            int k = o->recordClass->find(key);
            if (k >= 0 && !o->recordClass->accessor[static_cast<std::size_t>(k)])
                o->recordClass->assignMember(o->record.get(), k, value);
            return;
        }
        o->members.set(key, std::move(value));
        return;
    }
    if (auto a = array()) {
        // The limit moves with the current size: with 3 dense elements, "1000003" still extends
        // the dense part, while "1000004" becomes a named member.
        long long i = arrayIndex(key);
        // Far indices stay string keys rather than allocating millions of holes.
        if (i >= 0 && static_cast<std::size_t>(i) <= a->dense.size() + 1000000u) {
            auto idx = static_cast<std::size_t>(i);
            // An index equal to the size appends. With 2 elements, key "5" grows the array to 6
            // and leaves slots 2 to 4 undefined.
            if (idx >= a->dense.size()) a->dense.resize(idx + 1);  // holes read as undefined
            a->dense[idx] = std::move(value);
            return;
        }
        a->named.set(key, std::move(value));
    }
}

// Tells a missing member from one holding undefined, which get() cannot. Holes in the dense part
// count as present, and so do a record's accessors.
bool Value::has(const std::string& key) const {
    if (auto o = object()) {
        if (o->record && o->recordClass) return o->recordClass->find(key) >= 0;
        return o->members.contains(key);
    }
    if (auto a = array()) {
        long long i = arrayIndex(key);
        if (i >= 0 && static_cast<std::size_t>(i) < a->dense.size()) return true;
        return a->named.contains(key);
    }
    return false;
}

Value Value::at(std::size_t index) const {
    auto a = array();
    if (!a || index >= a->dense.size()) return Value();
    return a->dense[index];
}

std::size_t Value::length() const {
    auto a = array();
    // Named members do not count, not even those whose key is a far index.
    return a ? a->dense.size() : 0;
}

bool Value::strictEquals(const Value& other) const {
    // As in DeepEq, Int and Number are compared by numeric value before the types are, but here
    // NaN equals nothing.
    if (isNumber() && other.isNumber()) return numbersEqual(toNumber(), other.toNumber(), false);
    if (type() != other.type()) return false;
    switch (type()) {
        case Type::Undefined:
        case Type::Null:
            return true;
        case Type::Boolean:
            return boolValue() == other.boolValue();
        case Type::String:
            return stringValue() == other.stringValue();
        case Type::Date:
            // Dates compare by their time, not by identity, and an invalid date is unequal even to
            // itself.
            return numbersEqual(dateValue().time, other.dateValue().time, false);
        case Type::Xml:
            return *xmlValue() == *other.xmlValue();
        case Type::Array:
            return array() == other.array();
        case Type::Object: {
            auto a = object(), b = other.object();
            // Two separate shells around the same record are the same object here.
            return identityOf(*a) == identityOf(*b);
        }
        case Type::ByteArray:
            return byteArray() == other.byteArray();
        default:
            return false;
    }
}

bool Value::deepEquals(const Value& other) const {
    // Each call starts with no assumed pairs, since containers may change between calls.
    DeepEq d;
    return d.eq(*this, other);
}

// Empties the containers themselves, so anyone else still holding one sees it empty afterwards.
// Call it only when the whole graph is to be discarded.
void releaseGraph(const Value& root) {
    // An explicit work list instead of recursion, so a deeply nested graph does not use up the
    // call stack.
    std::vector<Value> pending{root};
    std::unordered_set<const void*> seen;
    std::vector<std::shared_ptr<void>> keep;  // visited objects stay alive, so no address is reused
    while (!pending.empty()) {
        Value v = std::move(pending.back());
        pending.pop_back();
        if (auto a = v.array()) {
            // An array reached a second time, through a cycle or a shared reference, was emptied
            // on the first visit and is skipped.
            if (!seen.insert(a.get()).second) continue;
            keep.push_back(a);
            // The children go onto the work list before the containers are cleared; clearing first
            // would lose the way to them.
            for (auto& x : a->dense) pending.push_back(std::move(x));
            for (auto& entry : a->named) pending.push_back(std::move(entry.second));
            a->dense.clear();
            a->named.clear();
        } else if (auto o = v.object()) {
            if (o->record && o->recordClass) {
                // Tracked by the record, not the shell, so a record held by several shells is
                // emptied once.
                if (!seen.insert(o->record.get()).second) continue;
                keep.push_back(o->record);
                const RecordClass& c = *o->recordClass;
                for (std::size_t i = 0; i < c.names.size(); ++i) {
                    if (c.accessor[i]) continue;
                    // Each member is read before it is overwritten with undefined, so whatever it
                    // refers to is still visited.
                    pending.push_back(c.getMember(o->record.get(), static_cast<int>(i)));
                    c.assignMember(o->record.get(), static_cast<int>(i), Value());
                }
            } else {
                if (!seen.insert(o.get()).second) continue;
                keep.push_back(o);
                for (auto& entry : o->members) pending.push_back(std::move(entry.second));
                o->members.clear();
            }
        }
    }
}

}  // namespace rt
