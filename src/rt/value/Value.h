#pragma once
// The runtime's dynamic value: what save stores, generic AMF3 decoding and XML-fed tables hold.
// Undefined and null are kept apart because the game tests for both.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "rt/value/OrderedMap.h"

namespace rt {

class ByteArray;
struct Array;
struct Object;
struct RecordClass;

// A point in time, in milliseconds since 1970-01-01 UTC (NaN for an invalid date).
struct DateValue {
    double time = 0;
    bool operator==(const DateValue&) const = default;
};

// An XML document or fragment kept as its source text.
struct XmlValue {
    std::string text;
    bool document = false;  // true for the legacy XMLDocument kind
    bool operator==(const XmlValue&) const = default;
};

class Value {
  public:
    enum class Type : std::uint8_t {
        Undefined,
        Null,
        Boolean,
        Int,
        Number,
        String,
        Date,
        Xml,
        Array,
        Object,
        ByteArray
    };

    Value() = default;  // undefined
    Value(std::nullptr_t) : v_(Null{}) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(static_cast<std::int32_t>(i)) {}
    Value(unsigned u);  // an int when it fits, a Number otherwise
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(DateValue d) : v_(d) {}
    Value(XmlValue x) : v_(std::move(x)) {}
    Value(std::shared_ptr<Array> a);      // null pointer gives null
    Value(std::shared_ptr<Object> o);     // null pointer gives null
    Value(std::shared_ptr<ByteArray> b);  // null pointer gives null

    static Value null() { return Value(nullptr); }
    static Value newArray();   // an empty array
    static Value newObject();  // an empty anonymous dynamic object

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isUndefined() const { return type() == Type::Undefined; }
    bool isNull() const { return type() == Type::Null; }
    bool isNullish() const { return isUndefined() || isNull(); }
    bool isBool() const { return type() == Type::Boolean; }
    bool isInt() const { return type() == Type::Int; }
    bool isNumber() const { return type() == Type::Int || type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isDate() const { return type() == Type::Date; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }
    bool isByteArray() const { return type() == Type::ByteArray; }

    // The runtime's conversions.
    bool toBoolean() const;        // undefined, null, false, 0, NaN and "" are false
    double toNumber() const;       // undefined -> NaN, null -> 0, strings parsed as the runtime does
    std::int32_t toInt() const;    // toInt32(toNumber())
    std::uint32_t toUint() const;  // toUint32(toNumber())
    std::string toString() const;  // "undefined", "null", "true", numbers as the runtime prints them

    // Direct access; each returns an empty/null result when the value is of another type.
    bool boolValue() const;
    const std::string& stringValue() const;
    DateValue dateValue() const;
    const XmlValue* xmlValue() const;
    std::shared_ptr<Array> array() const;
    std::shared_ptr<Object> object() const;
    std::shared_ptr<ByteArray> byteArray() const;

    // Member access on objects (and string keys of arrays); missing members read as undefined.
    Value get(const std::string& key) const;
    void set(const std::string& key, Value value) const;  // no effect on non-objects
    bool has(const std::string& key) const;
    // Element access on arrays; out of range reads as undefined.
    Value at(std::size_t index) const;
    std::size_t length() const;  // dense length of an array, 0 otherwise

    // The typed record inside an object created from a registered class alias, or null.
    // as<Array>(), as<Object>() and as<ByteArray>() give the held array, object or byte array.
    template <class T>
    std::shared_ptr<T> as() const;

    // An object value holding the typed record r (null when r is null); defined in rt/Record.h.
    template <class R>
    static Value record(std::shared_ptr<R> r);

    // Same type and same content; arrays, objects and byte arrays compare by identity.
    bool strictEquals(const Value& other) const;
    // Deep structural equality (for tests and round trips); cycles are handled.
    bool deepEquals(const Value& other) const;

  private:
    struct Null {
        bool operator==(const Null&) const = default;
    };
    struct Undef {
        bool operator==(const Undef&) const = default;
    };
    std::variant<Undef, Null, bool, std::int32_t, double, std::string, DateValue, XmlValue,
                 std::shared_ptr<Array>, std::shared_ptr<Object>, std::shared_ptr<ByteArray>>
        v_;
};

// An array: a dense part (holes read as undefined) and string-keyed members in insertion order.
struct Array {
    std::vector<Value> dense;
    OrderedMap<std::string, Value> named;
};

// An object: anonymous and dynamic, or typed by a class alias with sealed members.
struct Object {
    std::string alias;  // empty for anonymous objects
    bool dynamic = true;
    std::vector<std::string> sealed;         // names of the sealed members, in trait order
    OrderedMap<std::string, Value> members;  // sealed members first, then dynamic ones
    // Set when the alias is registered: the record instance and its class description.
    std::shared_ptr<void> record;
    const RecordClass* recordClass = nullptr;
};

// Empties every array, object and record reachable from v, so that reference cycles among them
// (which shared ownership cannot free) are released. For throwing away decoded graphs that may
// hold cycles, such as data read from outside.
void releaseGraph(const Value& v);

}  // namespace rt

#include "rt/value/Value_inl.h"
