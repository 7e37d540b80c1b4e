// Global: lookups in the word table of the battle texts, and the word table's language.
#include "Data/Global.h"
#include "Data/WordEntry.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Log.h"

namespace Data {

namespace {

std::optional<std::string> TextOf(const std::string& key, const std::optional<std::string>& code) {
    if (!code) return std::nullopt;
    const auto* entry = Global::langWords.find(key);
    if (!entry || !*entry) return std::nullopt;
    const auto* text = (*entry)->text(*code);
    if (!text || !*text) return std::nullopt;
    return **text;
}

}  // namespace

std::optional<std::string> Global::GetWord(const std::string& key) {
    return TextOf(key, lang);
}

std::optional<std::string> Global::GetWordEn(const std::string& key) {
    return TextOf(key, std::string("en"));
}

std::optional<std::string> Global::GetWordSN(const std::string& key) {
    if (key.size() > 2 && key.compare(0, 2, "z_") == 0) {
        // A soldier kind the table does not name still shows as something: its own id.
        auto text = TextOf(key, lang);
        return text ? text : std::optional<std::string>(key);
    }
    if (auto shortForm = TextOf(key + "_s", std::string("en"))) return shortForm;
    return TextOf(key, std::string("en"));
}

void Global::SetLang(const std::string& code) {
    lang = code;
    try {
        auto store = rt::SharedObject::getLocal("tollvane", "/");
        if (!store) return;
        store->data.set("lang", rt::Value(code));
        store->flush();
    } catch (const std::exception& e) {
        rt::trace(std::string("Settings store: language not kept: ") + e.what());
    }
}

}  // namespace Data
