#pragma once
// An associative table that remembers insertion order. Tables whose iteration order the game
// observes (keyed save-store objects, roster tables) use it instead of std::map.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rt {

template <class K, class V>
class OrderedMap {
  public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    bool contains(const K& key) const { return index_.count(key) != 0; }

    // Inserts a default value at the end when the key is new.
    V& operator[](const K& key) {
        auto it = index_.find(key);
        if (it != index_.end()) return items_[it->second].second;
        index_.emplace(key, items_.size());
        items_.emplace_back(key, V{});
        return items_.back().second;
    }

    V* find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    const V* find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }

    // Replaces the value in place (keeping its position) or appends.
    void set(const K& key, V value) { (*this)[key] = std::move(value); }

    bool erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        std::size_t pos = it->second;
        index_.erase(it);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
        for (auto& entry : index_)
            if (entry.second > pos) --entry.second;
        return true;
    }

    void clear() {
        items_.clear();
        index_.clear();
    }

    bool operator==(const OrderedMap& other) const { return items_ == other.items_; }

  private:
    std::vector<value_type> items_;
    std::unordered_map<K, std::size_t> index_;
};

}  // namespace rt
