#pragma once
// One entry of the word table (Global::langWords): a text per language code. The field names are
// the codes Global::lang holds ("en" English, "b5" traditional Chinese). Every entry the game
// builds has both; an empty optional stands for a language the entry has no text in.
#include <optional>
#include <string>
#include <string_view>

namespace Data {

struct WordEntry {
    std::optional<std::string> en;
    std::optional<std::string> b5;

    // The field named by a language code; null for any other code.
    const std::optional<std::string>* text(std::string_view code) const {
        if (code == "en") return &en;
        if (code == "b5") return &b5;
        return nullptr;
    }
};

}  // namespace Data
