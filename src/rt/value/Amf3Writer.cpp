/*
 * Encodes values as AMF3 bytes appended to out_. writeValue picks the encoding by type, and arrays
 * and objects call it again for their contents. Strings, objects and traits are each numbered in
 * the order they are first written, and a repeat goes out as its number. A decoder rebuilds the
 * same three tables while reading, so each item must take its number exactly when its bytes are
 * emitted. One writer's tables therefore belong to one continuous output.
 */
#include "rt/value/Amf3Writer.h"

#include <cmath>
#include <cstring>

#include "rt/value/ByteArray.h"
#include "rt/value/Record.h"

namespace rt {

namespace {
// Kinds that tell apart objects that may share an address.
constexpr char kArrayKind = 0, kObjectKind = 0, kByteArrayKind = 0;
}  // namespace

// Bounds the recursion through nested arrays and objects. The count is put back by hand before the
// throw because a destructor does not run when its constructor throws.
Amf3Writer::Nested::Nested(Amf3Writer& w) : w_(w) {
    if (++w_.depth_ > amf3::kMaxDepth) {
        --w_.depth_;
        throw DataError("AMF3: value nested deeper than " + std::to_string(amf3::kMaxDepth) + " levels");
    }
}

// Big-endian groups of 7 bits with the high bit meaning "more follows"; a fourth byte carries 8
// full bits. 300 becomes 82 2C. Callers pass lengths already shifted with their flag bits, so the
// limit applies to the shifted number.
void Amf3Writer::writeU29(std::size_t v) {
    if (v > amf3::kMaxU29) throw DataError("AMF3: length " + std::to_string(v) + " too large to encode");
    if (v < 0x80) {
        out_.push_back(static_cast<std::uint8_t>(v));
    } else if (v < 0x4000) {
        out_.push_back(static_cast<std::uint8_t>((v >> 7) | 0x80));
        out_.push_back(static_cast<std::uint8_t>(v & 0x7F));
    } else if (v < 0x200000) {
        out_.push_back(static_cast<std::uint8_t>((v >> 14) | 0x80));
        out_.push_back(static_cast<std::uint8_t>(((v >> 7) & 0x7F) | 0x80));
        out_.push_back(static_cast<std::uint8_t>(v & 0x7F));
    } else {
        out_.push_back(static_cast<std::uint8_t>((v >> 22) | 0x80));
        out_.push_back(static_cast<std::uint8_t>(((v >> 15) & 0x7F) | 0x80));
        out_.push_back(static_cast<std::uint8_t>(((v >> 8) & 0x7F) | 0x80));
        out_.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
}

void Amf3Writer::writeDoubleBits(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    // Most significant byte first on any host: 1.0 gives 3F F0 and six zero bytes.
    for (int i = 7; i >= 0; --i) out_.push_back(static_cast<std::uint8_t>(bits >> (i * 8)));
}

void Amf3Writer::writeInt(std::int32_t i) {
    if (i >= amf3::kMinInt29 && i <= amf3::kMaxInt29) {
        out_.push_back(amf3::kInteger);
        // The mask keeps the low 29 bits of the two's complement form, so -1 goes out as FF FF FF
        // FF and the reader sign-extends it.
        writeU29(static_cast<std::uint32_t>(i) & amf3::kMaxU29);
    } else {
        out_.push_back(amf3::kDouble);
        writeDoubleBits(i);
    }
}

void Amf3Writer::writeUint(std::uint32_t u) {
    if (u <= static_cast<std::uint32_t>(amf3::kMaxInt29))
        writeInt(static_cast<std::int32_t>(u));
    else {
        out_.push_back(amf3::kDouble);
        writeDoubleBits(u);
    }
}

void Amf3Writer::writeNumber(double d) {
    // Whole numbers in range take the shorter integer form. NaN fails the comparisons and stays a
    // double, as does -0.0, whose sign an integer would lose.
    if (d >= amf3::kMinInt29 && d <= amf3::kMaxInt29 && std::trunc(d) == d && !(d == 0 && std::signbit(d))) {
        writeInt(static_cast<std::int32_t>(d));
    } else {
        out_.push_back(amf3::kDouble);
        writeDoubleBits(d);
    }
}

void Amf3Writer::writeString(std::string_view s) {
    out_.push_back(amf3::kString);
    writeStringBody(s);
}

void Amf3Writer::writeStringBody(std::string_view s) {
    if (s.empty()) {
        out_.push_back(0x01);  // the empty string is never referenced
        return;
    }
    auto it = strings_.find(s);
    if (it != strings_.end()) {
        writeU29(static_cast<std::size_t>(it->second) << 1);
        return;
    }
    // One bit of the U29 is the inline flag, which halves the longest length.
    if (s.size() > (amf3::kMaxU29 >> 1)) throw DataError("AMF3: string too long to encode");
    strings_.emplace(std::string(s), static_cast<std::uint32_t>(strings_.size()));
    writeU29((s.size() << 1) | 1);
    out_.insert(out_.end(), s.begin(), s.end());
}

// Returns true when a reference was written and the caller must add nothing more. Otherwise the
// object takes the next number, before its members are written, so a cycle back to it becomes a
// reference instead of endless recursion. A null identity still uses up a number, because the
// decoder gives that object a table entry too.
bool Amf3Writer::writeReference(const void* identity, const void* kind) {
    if (identity) {
        auto [it, fresh] = objects_.emplace(std::make_pair(identity, kind), objectCount_);
        if (!fresh) {
            writeU29(static_cast<std::size_t>(it->second) << 1);
            return true;
        }
    }
    ++objectCount_;
    return false;
}

void Amf3Writer::writeByteArray(const ByteArray& b) {
    out_.push_back(amf3::kByteArray);
    if (writeReference(&b, &kByteArrayKind)) return;
    writeU29((b.length() << 1) | 1);
    out_.insert(out_.end(), b.data().begin(), b.data().end());
}

// Writes only the header of an array that has no identity to refer back to; the caller must follow
// it with exactly count values.
void Amf3Writer::beginArray(std::size_t count) {
    out_.push_back(amf3::kArray);
    writeReference(nullptr, nullptr);
    writeU29((count << 1) | 1);
    out_.push_back(0x01);  // no string-keyed members
}

void Amf3Writer::writeRecord(const RecordClass& cls, const void* obj, const void* identity) {
    out_.push_back(amf3::kObject);
    if (writeReference(identity, &cls)) return;
    Nested nested(*this);
    // Class traits and the generic traits of writeObject are looked up separately but share
    // traitCount_, since the decoder has a single trait table.
    auto [it, fresh] = classTraits_.emplace(&cls, traitCount_);
    if (!fresh) {
        writeU29((static_cast<std::size_t>(it->second) << 2) | 1);
    } else {
        ++traitCount_;
        if (cls.anonymous) {
            writeU29(0x0B);  // inline traits, dynamic, no sealed members
            writeStringBody("");
        } else {
            // The low bits 0x03 mean a new object with inline traits, and the sealed count starts
            // at bit 4: three names give 0x33. Member values must then follow in the order of
            // these names.
            writeU29((cls.names.size() << 4) | 0x03);
            writeStringBody(cls.alias);
            for (const auto& n : cls.names) writeStringBody(n);
        }
    }
    cls.writeMembers(*this, obj);
    // An empty name ends the dynamic members.
    if (cls.anonymous) writeStringBody("");
}

void Amf3Writer::writeArray(const Array& a) {
    out_.push_back(amf3::kArray);
    if (writeReference(&a, &kArrayKind)) return;
    Nested nested(*this);
    writeU29((a.dense.size() << 1) | 1);
    for (const auto& [key, value] : a.named) {
        if (key.empty()) continue;  // an empty key would end the list
        writeStringBody(key);
        writeValue(value);
    }
    writeStringBody("");
    for (const Value& v : a.dense) writeValue(v);
}

void Amf3Writer::writeObject(const Object& o) {
    out_.push_back(amf3::kObject);
    if (writeReference(&o, &kObjectKind)) return;
    Nested nested(*this);
    // The key covers all that the trait encodes. The zero separators keep alias "ab" without
    // members apart from alias "a" with member "b".
    std::string key;
    key += o.dynamic ? 'd' : 's';
    key += o.alias;
    for (const auto& n : o.sealed) {
        key += '\0';
        key += n;
    }
    auto [it, fresh] = genericTraits_.emplace(key, traitCount_);
    if (!fresh) {
        writeU29((static_cast<std::size_t>(it->second) << 2) | 1);
    } else {
        ++traitCount_;
        writeU29((o.sealed.size() << 4) | (o.dynamic ? 0x08 : 0) | 0x03);
        writeStringBody(o.alias);
        for (const auto& n : o.sealed) writeStringBody(n);
    }
    for (const auto& n : o.sealed) {
        const Value* v = o.members.find(n);
        // Each sealed name needs a value in its position, so a missing member is written as
        // undefined.
        writeValue(v ? *v : Value());
    }
    // Without the dynamic flag the format has no place for further members, so those outside the
    // sealed list are dropped.
    if (!o.dynamic) return;
    for (const auto& [name, value] : o.members) {
        if (name.empty()) continue;
        bool sealed = false;
        for (const auto& n : o.sealed) sealed = sealed || n == name;
        // Already written by position above.
        if (sealed) continue;
        writeStringBody(name);
        writeValue(value);
    }
    writeStringBody("");
}

void Amf3Writer::writeValue(const Value& v) {
    switch (v.type()) {
        case Value::Type::Undefined:
            writeUndefined();
            return;
        case Value::Type::Null:
            writeNull();
            return;
        case Value::Type::Boolean:
            writeBool(v.boolValue());
            return;
        case Value::Type::Int:
            writeInt(v.toInt());
            return;
        case Value::Type::Number:
            writeNumber(v.toNumber());
            return;
        case Value::Type::String:
            writeString(v.stringValue());
            return;
        case Value::Type::Date:
            out_.push_back(amf3::kDate);
            writeReference(nullptr, nullptr);
            // The inline flag alone; a date has no length.
            writeU29(1);
            writeDoubleBits(v.dateValue().time);
            return;
        case Value::Type::Xml: {
            const XmlValue* x = v.xmlValue();
            out_.push_back(x->document ? amf3::kXmlDocument : amf3::kXml);
            writeReference(nullptr, nullptr);
            writeU29((x->text.size() << 1) | 1);
            out_.insert(out_.end(), x->text.begin(), x->text.end());
            return;
        }
        case Value::Type::Array:
            // Objects are recognised by address, so each is held to stop a later one from reusing
            // the address and being written as a reference to it.
            keepAlive_.push_back(v.array());
            writeArray(*v.array());
            return;
        case Value::Type::Object: {
            auto o = v.object();
            keepAlive_.push_back(o);
            if (o->record && o->recordClass)
                writeRecord(*o->recordClass, o->record.get(), o->record.get());
            else
                writeObject(*o);
            return;
        }
        case Value::Type::ByteArray:
            keepAlive_.push_back(v.byteArray());
            writeByteArray(*v.byteArray());
            return;
    }
}

}  // namespace rt
