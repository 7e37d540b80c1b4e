#pragma once
// A list of nullable references to records, for the per-frame lists of a sprite (a pose and a
// placement matrix per limb slot). A sprite holds some twenty thousand such slots and only a tenth
// as many distinct records; as std::vector<std::shared_ptr<T>> each frame's list was an allocation
// of its own and each slot a counted reference (16 bytes, and a locked increment to make it).
//
// Here a slot is a plain pointer (SlotPtr), and the records the slots point to are kept alive by
// one keeper per list: the reader places the slots of every list of a file one after the other in
// the blocks of one keeper, which also owns each record read through them, so a frame's lists cost
// two counted references whatever their length. Lists built in code keep their own slots and the
// owners of the records set into them.
//
// Copies share the slots; changing a list (set, push_back, resize, clear) first gives it slots of
// its own when it shares them, so a change never shows in another list. The records themselves are
// shared as before: a record changed through one list is changed for every list that points to it.
//
// Making and changing a list is for one thread at a time; reading shared lists is for any thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace rt {

// One slot: a pointer to a record or null. It owns nothing; its list keeps the record alive.
template <class T>
class SlotPtr {
  public:
    SlotPtr() = default;
    SlotPtr(std::nullptr_t) {}
    explicit SlotPtr(T* p) : p_(p) {}

    T* get() const { return p_; }
    T& operator*() const { return *p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

    friend bool operator==(SlotPtr a, SlotPtr b) { return a.p_ == b.p_; }
    friend bool operator==(SlotPtr a, std::nullptr_t) { return a.p_ == nullptr; }
    friend bool operator==(SlotPtr a, const std::shared_ptr<T>& b) { return a.p_ == b.get(); }

  private:
    T* p_ = nullptr;
};

// What keeps the records of one or more lists (and their slots) alive.
class SlotKeeper {
  public:
    virtual ~SlotKeeper() = default;
};

template <class T>
class SlotList {
  public:
    using Ptr = SlotPtr<T>;
    using value_type = Ptr;

    SlotList() = default;
    SlotList(const SlotList&) = default;
    SlotList& operator=(const SlotList&) = default;
    SlotList(SlotList&& other) noexcept { swap(other); }
    SlotList& operator=(SlotList&& other) noexcept {
        SlotList(std::move(other)).swap(*this);
        return *this;
    }

    // A list over count slots at data, whose records (and the slots) keeper keeps alive.
    static SlotList over(const Ptr* data, std::size_t count, std::shared_ptr<const SlotKeeper> keeper) {
        SlotList l;
        l.data_ = count ? data : nullptr;
        l.size_ = static_cast<std::uint32_t>(count);
        l.keep_ = std::move(keeper);
        return l;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Ptr& operator[](std::size_t i) const { return data_[i]; }
    const Ptr& at(std::size_t i) const {
        if (i >= size_) throw std::out_of_range("SlotList::at");
        return data_[i];
    }
    const Ptr* begin() const { return data_; }
    const Ptr* end() const { return data_ + size_; }

    // A counted reference to the record of slot i (null for an empty slot).
    std::shared_ptr<T> shared(std::size_t i) const {
        T* p = at(i).get();
        if (!p) return nullptr;
        if (own_)
            if (const auto& o = static_cast<const Own&>(*keep_).owners[i]) return o;
        // A slot the list did not set itself points into what its keeper (or the keeper it had
        // when its slots became its own) keeps alive, which never lets go of a record.
        const std::shared_ptr<const SlotKeeper>& base = own_ ? static_cast<const Own&>(*keep_).base : keep_;
        return std::shared_ptr<T>(base, p);
    }

    void set(std::size_t i, std::shared_ptr<T> p) {
        if (i >= size_) throw std::out_of_range("SlotList::set");
        Own& o = own();
        o.slots[i] = Ptr(p.get());
        o.owners[i] = std::move(p);
    }
    void push_back(std::shared_ptr<T> p) {
        Own& o = own();
        o.slots.push_back(Ptr(p.get()));
        o.owners.push_back(std::move(p));
        refresh(o);
    }
    void resize(std::size_t n) {
        Own& o = own();
        o.slots.resize(n);
        o.owners.resize(n);
        refresh(o);
    }
    void clear() { SlotList().swap(*this); }
    void assign(std::vector<std::shared_ptr<T>> records) {
        SlotList l;
        Own& o = l.own();
        o.slots.reserve(records.size());
        for (const auto& r : records) o.slots.push_back(Ptr(r.get()));
        o.owners = std::move(records);
        l.refresh(o);
        swap(l);
    }

    void swap(SlotList& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(own_, other.own_);
        keep_.swap(other.keep_);
    }

    // Equal when both lists point to the same records, slot by slot.
    friend bool operator==(const SlotList& a, const SlotList& b) {
        if (a.size_ != b.size_) return false;
        for (std::size_t i = 0; i < a.size_; ++i)
            if (a.data_[i] != b.data_[i]) return false;
        return true;
    }

  private:
    // Slots of one list alone, with the owners of the records set into them and what keeps the
    // records of the slots it started from alive.
    struct Own final : SlotKeeper {
        std::vector<Ptr> slots;
        std::vector<std::shared_ptr<T>> owners;  // null where the slot came from base
        std::shared_ptr<const SlotKeeper> base;
    };

    // This list's own slots, made from the shared ones first when it has none or shares them.
    Own& own() {
        if (own_ && keep_.use_count() == 1) return const_cast<Own&>(static_cast<const Own&>(*keep_));
        auto o = std::make_shared<Own>();
        o->slots.assign(data_, data_ + size_);
        if (own_) {
            const Own& from = static_cast<const Own&>(*keep_);
            o->owners = from.owners;
            o->base = from.base;
        } else {
            o->owners.resize(size_);
            o->base = std::move(keep_);
        }
        Own& result = *o;
        keep_ = std::move(o);
        own_ = true;
        refresh(result);
        return result;
    }
    void refresh(const Own& o) {
        data_ = o.slots.data();
        size_ = static_cast<std::uint32_t>(o.slots.size());
    }

    const Ptr* data_ = nullptr;
    std::uint32_t size_ = 0;
    bool own_ = false;  // keep_ is an Own (possibly shared with copies of this list)
    std::shared_ptr<const SlotKeeper> keep_;
};

}  // namespace rt
