// Global: reward draws. A hero draw makes one hero of a star rank owned, picked from fixed draw
// tables by fixed rules; a card draw deals the next card of a saved, shuffled deck that is dealt again
// whenever it runs out. Both save what they changed and flush before they return, so a reward once
// shown is a reward kept. The shuffles use the runtime's general generator, never the battle's table.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Data/GameContent.h"
#include "Data/Global.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Log.h"
#include "rt/system/Random.h"
#include "rt/value/Value.h"

namespace Data {

namespace {

std::shared_ptr<HeroRecord> hero(const std::string& id) {
    auto* rec = Global::pow.find(id);
    return rec ? *rec : nullptr;
}

bool owned(const std::string& id) {
    auto rec = hero(id);
    return rec && rec->state == "a";
}

int randomIndex(std::size_t n) {
    return static_cast<int>(std::floor(rt::Random::random() * static_cast<double>(n)));
}

// 200 exchanges of two positions drawn among the first n.
void shuffleHeroes(std::vector<std::string>& list, std::size_t n) {
    n = std::min(n, list.size());
    if (n == 0) return;
    for (int k = 0; k < 200; ++k) {
        const int p = randomIndex(n);
        const int q = randomIndex(n);
        std::swap(list[static_cast<std::size_t>(p)], list[static_cast<std::size_t>(q)]);
    }
}

// 300 passes over the segment [s, e): each position is exchanged with one drawn from the segment.
void shuffleCards(std::vector<int>& cards, std::size_t s, std::size_t e) {
    if (e <= s) return;
    for (int pass = 0; pass < 300; ++pass)
        for (std::size_t j = s; j < e; ++j) {
            const std::size_t t = s + static_cast<std::size_t>(randomIndex(e - s));
            std::swap(cards[j], cards[t]);
        }
}

void appendDeal(std::vector<int>& cards) {
    for (std::size_t k = 0; k < Global::card_random_num.size(); ++k)
        for (int n = 0; n < Global::card_random_num[k]; ++n) cards.push_back(static_cast<int>(k));
}

rt::Value intArray(const std::vector<int>& values) {
    rt::Value a = rt::Value::newArray();
    for (int v : values) a.array()->dense.emplace_back(v);
    return a;
}

void putSequence(const std::shared_ptr<rt::SharedObject>& store) {
    if (store && store->data.isObject())
        store->data.set("get_card_sequence",
                        intArray(Global::get_card_sequence.value_or(std::vector<int>{})));
}

// Makes the hero owned at the level and saves its entry of "pow_c".
std::string give(const std::string& id, int level, const std::shared_ptr<rt::SharedObject>& store) {
    auto rec = hero(id);
    rec->c = level * 1000;
    rec->lv = level;
    rec->state.assign(1, 'a');  // owned
    if (store && store->data.isObject()) {
        rt::Value stored = store->data.get("pow_c");
        // The store's own list keeps the entries it has; a list that is missing or damaged is rebuilt
        // from the roster, which was read from it, rather than written over with this hero alone.
        if (!stored.isArray()) stored = Global::PowCArray();
        auto& dense = stored.array()->dense;
        const auto at = static_cast<std::size_t>(std::max(rec->i - 1, 0));
        if (dense.size() <= at) dense.resize(at + 1, rt::Value(0));
        dense[at] = rt::Value(rec->c);
        store->data.set("pow_c", stored);
    }
    Global::FlushStore(store, "pow_c");
    Global::CountHeroNo();
    return id;
}

}  // namespace

std::string Global::GetHeroWithStar(int star, const std::shared_ptr<rt::SharedObject>& store, bool byReferral,
                                    int level) {
    const int lv = std::max(level, 2);
    hero_draw_empty = false;
    const std::string first = get_hero_sequence.empty() ? std::string() : get_hero_sequence.front();
    auto fallback = [&]() {
        hero_draw_empty = true;
        rt::trace("Hero draw: no hero of " + std::to_string(star) + " stars is left to draw");
        return first;
    };
    auto fits = [star](const std::string& id) {
        auto rec = hero(id);
        return rec && rec->state != "a" && rec->stars == star;
    };
    if (star != 5) {
        const auto& first = byReferral ? get_hero_sequence_by_ref : get_hero_sequence;
        const auto& second = byReferral ? get_hero_sequence : get_hero_sequence_by_ref;
        for (const auto* table : {&first, &second})
            for (const auto& id : *table)
                if (fits(id)) return give(id, lv, store);
        return fallback();
    }
    // Five stars: hero 9 first, then one of heroes 15 to 17, then hero 19, then the rest.
    const std::string first5 = GameContent::heroId(9), later5 = GameContent::heroId(19);
    if (hero(first5) && !owned(first5)) return give(first5, lv, store);
    std::vector<std::string>* pick = nullptr;
    if (std::none_of(get_hero_5star_3.begin(), get_hero_5star_3.end(), owned)) {
        shuffleHeroes(get_hero_5star_3, get_hero_5star_3.size());
        pick = &get_hero_5star_3;
    } else if (hero(later5) && !owned(later5)) {
        return give(later5, lv, store);
    } else {
        // Only the first five entries take part in the shuffle: the sixth always comes last.
        shuffleHeroes(get_hero_5star, 5);
        pick = &get_hero_5star;
    }
    for (const auto& id : *pick)
        if (fits(id)) return give(id, lv, store);
    return fallback();
}

void Global::GenCardSequence(const std::shared_ptr<rt::SharedObject>& store) {
    if (!get_card_sequence) get_card_sequence.emplace();
    auto& cards = *get_card_sequence;
    const std::size_t s = cards.size();
    appendDeal(cards);
    shuffleCards(cards, s, cards.size());
    putSequence(store);
    FlushStore(store, "get_card_sequence");
}

void Global::GenFirstTimeCardSequence(const std::shared_ptr<rt::SharedObject>& store) {
    get_card_sequence.emplace();
    auto& cards = *get_card_sequence;
    for (int k = 0; k < 20; ++k) cards.push_back(k);
    for (std::size_t k = 0; k < card_random_num.size(); ++k) {
        const int copies = std::max(1, static_cast<int>(std::floor(card_random_num[k] * 0.5)));
        for (int n = 0; n < copies; ++n) cards.push_back(static_cast<int>(k));
    }
    const std::size_t first = cards.size();
    shuffleCards(cards, 0, first);
    appendDeal(cards);
    shuffleCards(cards, first, cards.size());
    putSequence(store);
    FlushStore(store, "get_card_sequence");
}

int Global::GetACard(const std::shared_ptr<rt::SharedObject>& store) {
    if (!get_card_sequence)
        GenFirstTimeCardSequence(store);
    else if (get_card_sequence->empty())
        GenCardSequence(store);
    auto& cards = *get_card_sequence;
    if (cards_num.size() < card_random_num.size()) cards_num.resize(card_random_num.size(), 0);
    // An entry outside the table can only come from a damaged save: it is dropped, not counted.
    while (!cards.empty() &&
           (cards.front() < 0 || static_cast<std::size_t>(cards.front()) >= cards_num.size())) {
        rt::trace("Card draw: card " + std::to_string(cards.front()) + " is not in the card table; dropped");
        cards.erase(cards.begin());
        if (cards.empty()) GenCardSequence(store);
    }
    const int k = cards.front();
    ++cards_num[static_cast<std::size_t>(k)];
    if (store && store->data.isObject()) store->data.set("cards_num", intArray(cards_num));
    cards.erase(cards.begin());
    if (cards.empty()) GenCardSequence(store);
    putSequence(store);
    FlushStore(store, "get_card_sequence");
    return k;
}

}  // namespace Data
