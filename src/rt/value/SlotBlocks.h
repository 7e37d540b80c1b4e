#pragma once
// The keeper of the slot lists a reader makes (rt/SlotList.h): their slots, and the records first
// read into them.
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "rt/value/RecordArena.h"
#include "rt/value/SlotList.h"
#include "rt/value/Value.h"

namespace rt {

// The keeper a reader fills: the slots of all the lists of one input, one list after the other in
// a few blocks, every record first read into one of them (placed with the others of its class),
// and the owner of each record a member held before a slot referred to it. Given the reader's
// arena, the blocks are placed among the records (whose pages the arena has made present already)
// and share their lifetime; otherwise they come from the heap.
class SlotBlocks final : public SlotKeeper {
  public:
    // Room for count empty slots, next to the ones handed out before.
    template <class T>
    SlotPtr<T>* slots(std::size_t count, RecordArena* arena) {
        static_assert(std::is_trivially_destructible_v<SlotPtr<T>> && alignof(SlotPtr<T>) <= alignof(Room));
        const std::size_t bytes = count * sizeof(SlotPtr<T>);
        if (sizeof(Room) - slotsUsed_ < bytes) {
            if (bytes > sizeof(Room)) {  // a list longer than a block has one of its own
                auto own = std::shared_ptr<std::byte[]>(new std::byte[bytes]);
                std::byte* at = own.get();
                rooms_.push_back(std::move(own));
                return placeSlots<T>(at, count);
            }
            auto room = make<Room>(arena);
            slotRoom_ = room->bytes;
            rooms_.push_back(std::move(room));
            slotsUsed_ = 0;
        }
        std::byte* at = slotRoom_ + slotsUsed_;
        slotsUsed_ += bytes;
        return placeSlots<T>(at, count);
    }
    // A new record of class R for a slot, default-constructed among the others of its class in
    // blocks of this keeper, which destroys it with them: a record first read into a slot needs no
    // owner of its own (what refers to it later shares this keeper).
    template <class R>
    R* place(RecordArena* arena) {
        void*& current = blockOf(typeTagOf<R>());
        auto* block = static_cast<Records<R>*>(current);
        if (!block || block->used == Records<R>::kCount) {
            auto next = make<Records<R>>(arena);
            block = next.get();
            current = block;
            rooms_.push_back(std::move(next));
        }
        return block->add();
    }
    // Keeps owner (a record of a slot) alive as long as this keeper; the reference stays valid.
    const std::shared_ptr<void>& keep(std::shared_ptr<void> owner, RecordArena* arena) {
        if (!owners_ || owners_->used == Owners::kCount) {
            auto next = make<Owners>(arena);
            owners_ = next.get();
            rooms_.push_back(std::move(next));
        }
        return owners_->add(std::move(owner));
    }

  private:
    // The blocks are not cleared when made (their constructors are user-provided, so that making
    // one does not value-initialise it): a sprite's blocks are half a megabyte, and each slot and
    // owner is written where it is placed.
    struct alignas(16) Room {
        Room() {}
        std::byte bytes[64 * 1024];
    };
    struct Owners {
        static constexpr std::size_t kCount = 2048;
        Owners() {}
        ~Owners() {
            for (std::size_t i = 0; i < used; ++i) at(i)->~shared_ptr();
        }
        Owners(const Owners&) = delete;
        Owners& operator=(const Owners&) = delete;
        const std::shared_ptr<void>& add(std::shared_ptr<void> owner) {
            auto* held =
                new (room + used * sizeof(std::shared_ptr<void>)) std::shared_ptr<void>(std::move(owner));
            ++used;
            return *held;
        }
        std::shared_ptr<void>* at(std::size_t i) {
            return std::launder(
                reinterpret_cast<std::shared_ptr<void>*>(room + i * sizeof(std::shared_ptr<void>)));
        }
        std::size_t used = 0;
        alignas(std::shared_ptr<void>) std::byte room[kCount * sizeof(std::shared_ptr<void>)];
    };
    // Records of one class placed together, destroyed with their block.
    template <class R>
    struct Records {
        static constexpr std::size_t kCount = 16 * 1024 / sizeof(R) + 1;
        Records() {}
        ~Records() {
            for (std::size_t i = 0; i < used; ++i) at(i)->~R();
        }
        Records(const Records&) = delete;
        Records& operator=(const Records&) = delete;
        R* add() {
            R* r = new (room + used * sizeof(R)) R();
            ++used;
            return r;
        }
        R* at(std::size_t i) { return std::launder(reinterpret_cast<R*>(room + i * sizeof(R))); }
        std::size_t used = 0;
        alignas(R) std::byte room[kCount * sizeof(R)];
    };
    // The block being filled with records of the class whose tag is type (null before the first).
    void*& blockOf(const void* type) {
        for (auto& [t, block] : recordBlocks_)
            if (t == type) return block;
        return recordBlocks_.emplace_back(type, nullptr).second;
    }
    template <class R>
    static std::shared_ptr<R> make(RecordArena* arena) {
        return arena ? arena->make<R>() : std::make_shared<R>();
    }
    template <class T>
    static SlotPtr<T>* placeSlots(std::byte* at, std::size_t count) {
        auto* first = reinterpret_cast<SlotPtr<T>*>(at);
        for (std::size_t i = 0; i < count; ++i) new (at + i * sizeof(SlotPtr<T>)) SlotPtr<T>();
        return std::launder(first);
    }

    // Destroyed in the order made; the owners' records are destroyed with their blocks of owners.
    std::vector<std::shared_ptr<void>> rooms_;
    std::byte* slotRoom_ = nullptr;
    std::size_t slotsUsed_ = sizeof(Room);
    Owners* owners_ = nullptr;
    std::vector<std::pair<const void*, void*>> recordBlocks_;
};

}  // namespace rt
