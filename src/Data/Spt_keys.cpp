// Frame keys, limb binding, the key-command case, cache release and the action searches of a sprite.
#include <algorithm>
#include <cctype>
#include <charconv>

#include "Data/Global.h"
#include "Data/Spt.h"
#include "rt/system/Log.h"

namespace Data {

namespace {

std::string upper(std::string s) {
    // The cast to unsigned char is needed because std::toupper has undefined behaviour for
    // negative values, which a plain char can hold for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool startsWith(const std::string& s, const char* p) {
    return s.rfind(p, 0) == 0;
}

void replaceFirst(std::string& s, char from, char to) {
    auto pos = s.find(from);
    if (pos != std::string::npos) s[pos] = to;
}

// "r" and "l" exchanged the way the key-command case does it (through "t", so a "t" becomes "l").
std::string mirrorCommand(const std::string& k) {
    // "grA" goes through "gtA" to "glA", and "gla" becomes "gra" in the second pass. Parking each
    // r as t first keeps the original r's apart from those the second pass makes. Upper-case
    // letters pass unchanged.
    std::string out = k;
    for (char& c : out) {
        if (c == 'r') c = 't';
    }
    for (char& c : out) {
        if (c == 'l') c = 'r';
    }
    for (char& c : out) {
        if (c == 't') c = 'l';
    }
    return out;
}

// Commands whose attack or jump letter is upper case in the game's form.
const std::pair<const char*, const char*> kGameForm[] = {
    {"gua", "guA"},   {"gda", "gdA"},   {"gra", "grA"},   {"gla", "glA"},   {"guj", "guJ"},   {"gdj", "gdJ"},
    {"grj", "grJ"},   {"glj", "glJ"},   {"rrj", "rrJ"},   {"rra", "rrA"},   {"rrja", "rrJA"}, {"lla", "llA"},
    {"llja", "llJA"}, {"grju", "grJu"}, {"grjd", "grJd"}, {"grau", "grAu"}, {"grad", "grAd"}};

// The key of the k-th frame after the last named one: "name.k".
std::string frameKey(const std::string& name, std::int32_t k) {
    // Sixteen characters hold any 32-bit number, since the longest, -2147483648, takes eleven.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, k).ptr;
    std::string key;
    key.reserve(name.size() + 1 + static_cast<std::size_t>(end - digits));
    key += name;
    key += '.';
    key.append(digits, end);
    return key;
}

// Runs f on the non-null triggers of every action that has a trigger list; ULM and LM rewrite the
// triggers in place through it.
template <class F>
void forEachTrigger(Spt& spt, F&& f) {
    for (const auto& a : spt.action) {
        if (!a || !a->a_keyTgr) continue;
        for (const auto& t : *a->a_keyTgr)
            if (t) f(*t);
    }
}

}  // namespace

// Keeps the list in order of first insertion and free of exact duplicates. The search compares
// whole strings, so case and separators count.
void Spt::AddLmiFile(const std::string& file) {
    for (auto it = lmiFiles.rbegin(); it != lmiFiles.rend(); ++it)
        if (*it == file) return;
    lmiFiles.push_back(file);
}

void Spt::RemoveLmiFile(const std::string& file) {
    std::erase(lmiFiles, file);
}

// Binds the slots to limbs by name. A name that Global::limb does not hold gives null, which
// boundSlot reads as an unbound slot, so limbs registered later take effect only when this runs
// again.
void Spt::MatchSpriteLimb() {
    for (auto& f : lmiFiles) std::replace(f.begin(), f.end(), '\\', '/');
    auto find = [](const std::string& limbName) -> std::shared_ptr<Limb> {
        auto it = Global::limb.find(limbName);
        return it == Global::limb.end() ? nullptr : it->second;
    };
    static const char* const kKeys[] = {"a", "b", "c", "d", "e", "f"};
    for (const auto& sl : spriteLimb) {
        if (!sl) continue;
        sl->limb = sl->limbName ? find(*sl->limbName) : nullptr;
        for (const char* key : kKeys) {
            rt::Value n = sl->limbNames.get(key);
            // A variant without a name keeps whatever limbs already holds for its key. A named but
            // unknown one is stored as null, and LimbFor then falls back to sl->limb.
            if (n.isNullish()) continue;
            sl->limbs[key] = find(n.toString());
        }
    }
}

// Builds both directions of the lookup: fh from key to frame index, fn from index to key. With
// "walk" at 4 and unnamed frames at 5 and 6, the keys are "walk.0", "walk.1" and "walk.2". A null
// slot gets an empty fn entry but still counts, so a hole at 5 leaves 6 as "walk.2".
void Spt::GenFH() {
    fh.clear();
    // Every frame takes a key: one table size for all of them, and each key hashed once.
    fh.reserve(frame.size());
    fn.assign(frame.size(), std::string());
    static const std::string kNoName;
    const std::string* current = &kNoName;  // the name of the last named frame, read where it lies
    std::int32_t k = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        Frame* f = frame[i].get();
        if (f) {
            if (!f->name.empty()) {
                current = &f->name;
                k = 0;
            }
            std::string key = frameKey(*current, k);
            if (auto [taken, fresh] = fh.try_emplace(key, static_cast<std::int32_t>(i)); !fresh) {
                // A key already taken: the frame gets a name that says which frame holds it.
                f->name = "//<Err>Exists@" + std::to_string(taken->second) + "-" + f->name;
                current = &f->name;
                key = frameKey(*current, k);
                fh[key] = static_cast<std::int32_t>(i);
            }
            fn[i] = std::move(key);
        }
        if (!current->empty()) ++k;
    }
}

void Spt::ResetFrameIndex() {
    for (std::size_t i = 0; i < frame.size(); ++i) {
        if (!frame[i]) continue;
        frame[i]->index = static_cast<std::int32_t>(i);
        frame[i]->rendered.clear();
    }
    // This needs its own loop after the one above: a ref may point to a frame further down the
    // list, whose index would still be the old one.
    for (const auto& f : frame) {
        if (!f) continue;
        if (f->ref) f->refIndex = f->ref->index;
        if (f->ref_2) f->refIndex_2 = f->ref_2->index;
    }
    for (const auto& a : action)
        if (a && a->frame) a->frameIndex = a->frame->index;
}

void Spt::ULM() {
    if (!lmed) return;
    lmed = false;
    forEachTrigger(*this, [](A_KeyTgr& t) {
        // The table is keyed by lower-case commands, so the letters are lowered before the lookup.
        // "A" simply ends as "a", while "guA" becomes "gua" and is turned back into "guA" by the
        // table.
        replaceFirst(t.k, 'A', 'a');
        replaceFirst(t.k, 'J', 'j');
        for (const auto& [from, to] : kGameForm) {
            if (t.k == from) {
                t.k = to;
                break;
            }
        }
        // kr is derived from k and has to be rebuilt whenever k changes.
        t.kr = mirrorCommand(t.k);
    });
}

void Spt::LM() {
    if (lmed) return;
    // The flag is set ahead of the exemption below, so an exempt sprite also counts as converted
    // and its next ULM call runs in full.
    lmed = true;
    if (const auto* hero = Global::pow.find(id); hero && *hero && (*hero)->i <= 3) return;
    forEachTrigger(*this, [](A_KeyTgr& t) {
        replaceFirst(t.k, 'a', 'A');
        replaceFirst(t.k, 'j', 'J');
        t.kr = mirrorCommand(t.k);
    });
}

void Spt::ULMall() {
    for (auto& [key, spt] : Global::sptHash)
        if (spt) spt->ULM();
}

void Spt::LMall() {
    for (auto& [key, spt] : Global::sptHash) {
        if (!spt) continue;
        rt::trace("call lm " + key);
        spt->LM();
    }
}

// Drops the records of both frame halves for every app; RenderedPicRecord creates them again on
// demand. all_limb_loaded stays, so an app listed there is not scanned again for limb pictures.
void Spt::ClearBitmapCache() {
    renderedPic = {};
    renderedPicH = {};
    renderedPic_2 = {};
    renderedPic_2H = {};
}

// Reports the place of the match through searchingResultAti and searchingResultAi. On failure the
// latter is -1 and the former keeps its earlier value, so it may be read only after a true result.
bool Spt::SearchNativeAction(std::int32_t agi, const std::string& wanted) {
    searchingResultAgi = agi;
    searchingResultAi = -1;
    const std::string u = upper(wanted);
    if (agi < 0 || static_cast<std::size_t>(agi) >= actionGroup.size() || !actionGroup[agi]) return false;
    const ActionGroup& grp = *actionGroup[agi];
    if (grp.type < 0 || static_cast<std::size_t>(grp.type) >= Action::ActionOriginName.size()) return false;
    if (grp.action.empty()) return false;
    const auto& names = Action::ActionOriginName[static_cast<std::size_t>(grp.type)];
    for (std::size_t t = 0; t < 3; ++t) {
        if (t >= grp.action.size() || t >= names.size()) continue;
        const auto& lst = grp.action[t];
        for (std::size_t n = 0; n < lst.size(); ++n) {
            if (n >= names[t].size()) continue;
            const std::string& e = names[t][n];
            // From type 1 on, names carry a five-character prefix; the size check keeps substr(5)
            // below within the string.
            if (e.empty() || e[0] == '/' || e[0] == '-' || (grp.type >= 1 && e.size() < 5)) continue;
            // For such a type "ABCD_RUN" answers to "run" as well as to its full name. Only the
            // wanted name was folded, so the table entries themselves have to be upper case to
            // match.
            if (e == u || (grp.type >= 1 && e.substr(5) == u)) {
                searchingResultAti = static_cast<std::int32_t>(t);
                searchingResultAi = static_cast<std::int32_t>(n);
                return true;
            }
        }
    }
    return false;
}

bool Spt::SearchCustomAction(std::int32_t agi, const std::string& wanted) {
    searchingResultAi = -1;
    const std::string u = upper(wanted);
    if (agi < 0 || static_cast<std::size_t>(agi) >= actionGroup.size() || !actionGroup[agi]) return false;
    const ActionGroup& grp = *actionGroup[agi];
    if (grp.action.size() < 4) return false;
    const auto& custom = grp.action[3];
    for (std::size_t i = 0; i < custom.size(); ++i) {
        const Action* a = custom[i];
        if (!a || !a->frame) continue;
        std::string m = a->name;
        if (startsWith(m, "/") || startsWith(m, "-")) continue;
        // "_0123Run" is compared as "RUN": the underscore and four more characters are cut.
        // "_0123" stays whole, since cutting it would leave nothing.
        if (startsWith(m, "_") && m.size() > 5) m = m.substr(5);
        if (upper(m) == u) {
            searchingResultAti = 3;
            searchingResultAi = static_cast<std::int32_t>(i);
            return true;
        }
    }
    return false;
}

}  // namespace Data
