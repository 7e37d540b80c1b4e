#pragma once
// A list of plain values that holds its first N elements in itself and moves them all to the heap
// only when it grows past N. For the joints of a limb pose: a sprite file makes a few thousand
// poses of one to three joints each, and as a std::vector each pose's joints were an allocation
// of their own (a pose's joints are set or read in full, never shared).
//
// Reads and writes as the std::vector<T> it stands for (rt/Record.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace rt {

template <class T, std::size_t N>
class InlineList {
    static_assert(std::is_trivially_copyable_v<T> && N > 0);

  public:
    using value_type = T;

    InlineList() = default;
    InlineList(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
    InlineList(const InlineList& other) { assign(other.begin(), other.end()); }
    InlineList& operator=(const InlineList& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    InlineList(InlineList&& other) noexcept { take(other); }
    InlineList& operator=(InlineList&& other) noexcept {
        if (this != &other) take(other);
        return *this;
    }
    InlineList& operator=(std::initializer_list<T> values) {
        assign(values.begin(), values.end());
        return *this;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return heap_ ? heap_.get() : inline_; }
    const T* data() const { return heap_ ? heap_.get() : inline_; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    const T& at(std::size_t i) const {
        if (i >= size_) throw std::out_of_range("InlineList::at");
        return data()[i];
    }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }

    void clear() { size_ = 0; }
    void push_back(const T& value) {
        if (size_ == capacity_) grow(2 * capacity_);
        data()[size_++] = value;
    }
    // New elements are default values.
    void resize(std::size_t n) {
        if (n > capacity_) grow(n);
        std::fill(data() + std::min<std::size_t>(size_, n), data() + n, T{});
        size_ = static_cast<std::uint32_t>(n);
    }
    template <class It>
    void assign(It first, It last) {
        const auto n = static_cast<std::size_t>(last - first);
        size_ = 0;
        if (n > capacity_) grow(n);
        std::copy(first, last, data());
        size_ = static_cast<std::uint32_t>(n);
    }

    friend bool operator==(const InlineList& a, const InlineList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

  private:
    void grow(std::size_t capacity) {
        auto room = std::make_unique_for_overwrite<T[]>(capacity);
        std::copy(begin(), end(), room.get());
        heap_ = std::move(room);
        capacity_ = static_cast<std::uint32_t>(capacity);
    }
    void take(InlineList& other) {
        if (other.heap_) {
            heap_ = std::move(other.heap_);
            capacity_ = other.capacity_;
        } else {
            heap_.reset();
            capacity_ = N;
            std::copy(other.begin(), other.end(), inline_);
        }
        size_ = other.size_;
        other.size_ = 0;
        other.capacity_ = N;
    }

    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = N;
    std::unique_ptr<T[]> heap_;  // the elements, once there were more than N
    T inline_[N]{};
};

}  // namespace rt
