#pragma once
// LangText: the screen text table of the application object (MainTimeline::langtext): text key ->
// value in the current screen language. Values are texts, except "thismodeislocked0" (a flag that
// tells the word order of the unlock messages) and "bold" (null). The fills assign their keys in a
// fixed order into the existing table; nothing is removed, so an overlay keeps every key it does not set.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "rt/value/OrderedMap.h"

class LangText {
  public:
    using Value = std::variant<std::nullptr_t, bool, std::string>;

    // The text of key; the empty string when the key is absent or holds no text.
    std::string operator[](const std::string& key) const;
    // The text of key; none when the key is absent or holds no text.
    std::optional<std::string> text(const std::string& key) const;
    // The flag of key; false when the key is absent or holds no flag.
    bool flag(const std::string& key) const;
    bool has(const std::string& key) const { return entries_.contains(key); }
    const Value* find(const std::string& key) const { return entries_.find(key); }

    // Out of line, over views: the tables call it a few hundred times each, and every call built its
    // two strings in place (most of the compile time of the tables, more under the sanitizers).
    void set(std::string_view key, std::string_view text);
    void setFlag(const std::string& key, bool value) { entries_.set(key, Value(value)); }
    void setNull(const std::string& key) { entries_.set(key, Value(nullptr)); }

    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }
    const rt::OrderedMap<std::string, Value>& entries() const { return entries_; }

    // The complete tables. android chooses the plain arrows of the tutorial buttons.
    void FillEn(bool android);  // LangText_en.cpp
    void FillB5(bool android);  // LangText_b5.cpp
    // The overlays of the world map's texts.
    void FillGb();  // LangText_gb.cpp
    void FillJp();  // LangText_jp.cpp

    // The rise mark joined into the card and rule texts.
    static constexpr const char* kRise = "+";

  private:
    rt::OrderedMap<std::string, Value> entries_;
};
