/*
 * Copies each key and text into strings the table owns, so callers may pass temporaries, and reads
 * values back with std::get_if, which turns a missing key or another type into a default instead
 * of an exception.
 */
#include "app/text/LangText.h"

void LangText::set(std::string_view key, std::string_view text) {
    entries_.set(std::string(key), Value(std::string(text)));
}

std::string LangText::operator[](const std::string& key) const {
    auto t = text(key);
    return t ? *t : std::string();
}

std::optional<std::string> LangText::text(const std::string& key) const {
    const Value* v = entries_.find(key);
    if (!v) return std::nullopt;
    if (const auto* s = std::get_if<std::string>(v)) return *s;
    return std::nullopt;
}

bool LangText::flag(const std::string& key) const {
    const Value* v = entries_.find(key);
    if (!v) return false;
    if (const auto* b = std::get_if<bool>(v)) return *b;
    return false;
}
