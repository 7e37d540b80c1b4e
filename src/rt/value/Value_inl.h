#pragma once
// Template members of rt::Value. Included at the end of rt/Value.h.
#include <memory>
#include <type_traits>

namespace rt {

// A distinct address per C++ type, used to tell record types apart at run time without RTTI.
template <class T>
struct TypeTag {
    static constexpr char id = 0;
};
template <class T>
constexpr const void* typeTagOf() {
    return &TypeTag<T>::id;
}

// The record p (of class cls) seen as the record type whose tag is wanted, following the declared
// base records; null when it is of another type. Defined in Record.cpp.
std::shared_ptr<void> castRecord(const RecordClass* cls, const std::shared_ptr<void>& p, const void* wanted);

template <class T>
std::shared_ptr<T> Value::as() const {
    if constexpr (std::is_same_v<T, Array>) {
        return array();
    } else if constexpr (std::is_same_v<T, Object>) {
        return object();
    } else if constexpr (std::is_same_v<T, ByteArray>) {
        return byteArray();
    } else {
        const auto* o = std::get_if<std::shared_ptr<Object>>(&v_);
        if (!o || !*o || !(*o)->record) return nullptr;
        return std::static_pointer_cast<T>(castRecord((*o)->recordClass, (*o)->record, typeTagOf<T>()));
    }
}

}  // namespace rt
