#pragma once
// A second decoder of one typed record, for inputs written the way Amf3Writer writes records: every
// object's trait names exactly the members of the C++ type it lands in, in visit order, and shared
// records come as references to objects already read. For such an input it builds the same records
// as decodeRecord (rt/Record.h) with straight-line reads driven by the types' visit(), a reference
// table that owns nothing, and no per-member dispatch.
//
// Any other shape (a trait that names other members, a member of another type than declared, a
// reference to an array or to an object still being read, a generic object or value, ...) makes it
// give up and return null, having changed nothing outside what it built; the caller then decodes
// with Amf3Reader, which accepts or reports the input as before. So the fast reader never decides
// whether an input is valid, and never throws for a damaged one.
//
// Records typed as a base (`using RecordBase`) may hold an object of a derived class only when that
// class is one of Derived...; otherwise the reader gives up.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "rt/value/Amf3.h"
#include "rt/value/Number.h"
#include "rt/value/Record.h"
#include "rt/value/RecordArena.h"
#include "rt/value/SlotBlocks.h"
#include "rt/value/Value.h"

namespace rt {

namespace detail {

template <class... Derived>
class FastRecordReader {
  public:
    struct GiveUp {};

    FastRecordReader(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {
        strings_.reserve(64);
        // The same placement as Amf3Reader::placeRecordsTogether.
        if (size >= 16 * 1024) arena_ = std::make_unique<RecordArena>(size / 2 * 5);
    }
    ~FastRecordReader() {
        if (arena_) arena_->trim();
    }
    FastRecordReader(const FastRecordReader&) = delete;
    FastRecordReader& operator=(const FastRecordReader&) = delete;

    template <class R>
    std::shared_ptr<R> readTop() {
        std::shared_ptr<R> root;
        if (marker() != amf3::kObject) giveUp();
        readRecordPtr(root);
        return root;
    }

    [[noreturn, gnu::noinline, gnu::cold]] static void giveUp() { throw GiveUp{}; }

    [[gnu::always_inline]] std::uint8_t marker() {
        if (p_ == end_) giveUp();
        return *p_++;
    }

    // Members, by declared type. The small reads are forced inline: a sprite is mostly integers and
    // doubles, and a call per member costs as much as reading it.
    [[gnu::always_inline]] void read(bool& f, std::uint8_t m) {
        if (m == amf3::kTrue)
            f = true;
        else if (m == amf3::kFalse)
            f = false;
        else
            giveUp();
    }
    [[gnu::always_inline]] void read(std::int32_t& f, std::uint8_t m) {
        if (m == amf3::kInteger)
            f = integer();
        else if (m == amf3::kDouble)
            f = toInt32(number());
        else
            giveUp();
    }
    [[gnu::always_inline]] void read(std::uint32_t& f, std::uint8_t m) {
        if (m == amf3::kInteger)
            f = static_cast<std::uint32_t>(integer());
        else if (m == amf3::kDouble)
            f = toUint32(number());
        else
            giveUp();
    }
    [[gnu::always_inline]] void read(double& f, std::uint8_t m) {
        if (m == amf3::kDouble)
            f = number();
        else if (m == amf3::kInteger)
            f = integer();
        else
            giveUp();
    }
    void read(std::string& f, std::uint8_t m) {
        if (m == amf3::kString)
            f.assign(stringToCopy());  // straight into the member, without a temporary string
        else if (m == amf3::kNull || m == amf3::kUndefined)
            f.clear();
        else
            giveUp();
    }
    void read(Value& f, std::uint8_t m) {
        switch (m) {
            case amf3::kUndefined:
                f = Value();
                break;
            case amf3::kNull:
                f = Value(nullptr);
                break;
            case amf3::kFalse:
                f = Value(false);
                break;
            case amf3::kTrue:
                f = Value(true);
                break;
            case amf3::kInteger:
                f = Value(static_cast<int>(integer()));
                break;
            case amf3::kDouble:
                f = Value(number());
                break;
            case amf3::kString:
                f = Value(stringCopy());
                break;
            case amf3::kArray:
                f = arrayValue();
                break;
            default:
                giveUp();
        }
    }
    void read(std::shared_ptr<ByteArray>& f, std::uint8_t m) {
        if (m != amf3::kNull && m != amf3::kUndefined) giveUp();
        f = nullptr;
    }
    template <class E>
    void read(std::optional<E>& f, std::uint8_t m) {
        if (m == amf3::kNull || m == amf3::kUndefined) {
            f.reset();
            return;
        }
        if (!f) f.emplace();
        read(*f, m);
    }
    // The head of a dense array: its element count, or nothing for a null or undefined value; anything
    // else gives up. The array takes its place in the reference table.
    [[gnu::always_inline]] std::optional<std::size_t> arrayCount(std::uint8_t m) {
        if (m == amf3::kNull || m == amf3::kUndefined) return std::nullopt;
        if (m != amf3::kArray) giveUp();
        const std::uint32_t h = u29();
        if (!(h & 1)) giveUp();
        const std::size_t count = h >> 1;
        if (count > remaining()) giveUp();  // each element takes a byte at least
        addEntry(nullptr);
        if (!emptyString()) giveUp();  // a string-keyed part
        return count;
    }
    template <class E>
    void read(std::vector<E>& f, std::uint8_t m) {
        const std::optional<std::size_t> dense = arrayCount(m);
        if (!dense) {
            f.clear();
            return;
        }
        const std::size_t count = *dense;
        Depth depth(*this);
        f.clear();
        if constexpr (std::is_same_v<E, bool>) {
            f.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                bool b{};
                read(b, marker());
                f.push_back(b);
            }
        } else {
            // Made in full first, so that the elements never move (the reference table points at
            // the first holder of each record) and each is read in place without a growth check.
            f.resize(count);
            for (E& e : f) read(e, marker());
        }
    }
    template <class E, std::size_t N>
    void read(InlineList<E, N>& f, std::uint8_t m) {
        const std::optional<std::size_t> dense = arrayCount(m);
        if (!dense) {
            f.clear();
            return;
        }
        Depth depth(*this);
        f.resize(*dense);
        for (E& e : f) read(e, marker());
    }
    // A list of slots: its slots go to the blocks of the input's one keeper, and so does each record
    // first read into a slot (a record of exactly class R; any other gives up).
    template <Visitable R>
    void read(SlotList<R>& f, std::uint8_t m) {
        const std::optional<std::size_t> dense = arrayCount(m);
        if (!dense) {
            f.clear();
            return;
        }
        const std::size_t count = *dense;
        Depth depth(*this);
        if (!slots_) slots_ = std::make_shared<SlotBlocks>();
        SlotPtr<R>* slots = slots_->slots<R>(count, arena_.get());
        // A frame's poses are mostly those of the frame before, slot by slot: a slot that refers to
        // the object the same slot of the last list of this class referred to takes its record from
        // there, not from the entry table (whose entries miss the processor's cache).
        LastList* last = lastList(typeTagOf<R>());
        if (last) {
            last->busy = true;
            last->building.resize(count);  // each slot's object is set below
        }
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t em = marker();
            if (em == amf3::kNull || em == amf3::kUndefined) {
                if (last) last->building[i] = kNoObject;
                continue;
            }
            if (em != amf3::kObject) giveUp();
            const std::uint8_t* at = p_;
            const std::uint32_t h = u29();
            if (h & 1) {
                p_ = at;
                if (last) last->building[i] = static_cast<std::uint32_t>(objects_.size());  // its number
                slots[i] = SlotPtr<R>(slotRecord<R>());
                continue;
            }
            const std::uint32_t idx = h >> 1;
            if (last) {
                last->building[i] = idx;
                if (i < last->objects.size() && last->objects[i] == idx) {
                    slots[i] = static_cast<const SlotPtr<R>*>(last->slots)[i];
                    continue;
                }
            }
            if (idx >= objects_.size()) giveUp();
            slots[i] = SlotPtr<R>(slotReference<R>(idx));
        }
        if (last) {
            last->slots = slots;
            last->objects.swap(last->building);
            last->busy = false;
        }
        f = SlotList<R>::over(slots, count, slots_);
    }
    template <Visitable R>
    void read(std::shared_ptr<R>& f, std::uint8_t m) {
        if (m == amf3::kNull || m == amf3::kUndefined) {
            f = nullptr;
            return;
        }
        if (m != amf3::kObject) giveUp();
        readRecordPtr(f);
    }
    template <Visitable R>
    void read(R& f, std::uint8_t m) {
        if constexpr (HasAlias<R>) {
            // A named record held by value is a copy: nothing may reference the one read here.
            std::shared_ptr<R> p;
            const std::size_t before = objects_.size();
            read(p, m);
            if (objects_.size() > before)
                if (Entry* e = objects_.find(before)) e->owner = nullptr;
            f = p ? R(*p) : R{};
        } else {
            if (m == amf3::kNull || m == amf3::kUndefined) {
                f = R{};
                return;
            }
            if (m != amf3::kObject) giveUp();
            const std::uint32_t h = u29();
            if (!(h & 1)) giveUp();
            const std::size_t ti = traitOf(h);
            if (!traits_[ti].alias.empty()) giveUp();
            addEntry(nullptr);
            Depth depth(*this);
            // Read in place: every member is assigned, which is what a fresh struct read and moved
            // into f gives.
            readMembers(ti, f);
        }
    }

  private:
    struct Trait {
        std::string_view alias;
        bool dynamic = false;
        std::uint32_t namesBegin = 0, namesCount = 0;
        const RecordClass* aliasClass = nullptr;
        const RecordClass* matches = nullptr;  // a class whose members the names were found to be
        // For objects of this trait that name their members (a dynamic anonymous struct's): the
        // class, and per member the reference to the string table found to be its name last time.
        const RecordClass* named = nullptr;
        std::array<std::uint32_t, 4> nameRefs{};
    };
    // The type tag of an entry whose owner is the keeper's std::shared_ptr<void> of a record R.
    template <class R>
    struct Pooled {};
    // The type tag of an entry of a record R placed in the keeper's blocks, which has no owner of
    // its own: a member that refers to it holds a share of the keeper. A share of the keeper must
    // never be held by what the keeper keeps (it would keep both for ever): the reader gives up on
    // such a member inside a placed record, and on a slot taking a record first held by a member
    // once such a share was handed out (that record may hold it).
    template <class R>
    struct Placed {};
    // An object of the input, for references to it. A sprite refers back some thirty thousand times,
    // mostly from its slots, at random into a table of a few hundred kilobytes: a slot's reference
    // finds its record in the entry, not behind the owner.
    struct Entry {
        const void* owner;      // the first std::shared_ptr holding the record; null: not to be referenced
        const void* ownerType;  // the type of that std::shared_ptr; null while its members are read
        void* record;           // the record, as the type the owner holds
    };
    // The objects of the input in order, and an entry for each one that may be referenced (a record
    // held by a pointer or a slot). Nearly half of a sprite's objects (its arrays and joints) never
    // are: they take a bit each, so that the entries that references look up at random take only
    // the room of the objects that can be referenced. Entries grow in chunks below the size the allocator
    // maps afresh, so that the chunks freed after one file serve the next one's table.
    class EntryTable {
      public:
        std::size_t size() const { return size_; }
        // Numbers the next object; its entry (owner given) or null (nothing may reference it).
        [[gnu::always_inline]] Entry* push(const void* owner, void* record) {
            if (size_ % 8 == 0) {
                referable_.push_back(0);
                entriesBefore_.push_back(static_cast<std::uint32_t>(entries_));
            }
            const std::size_t i = size_++;
            if (!owner) return nullptr;
            referable_.back() = static_cast<std::uint8_t>(referable_.back() | (1u << (i % 8)));
            if (entries_ % kChunk == 0) chunks_.push_back(std::make_unique_for_overwrite<Entry[]>(kChunk));
            Entry* e = &chunks_.back()[entries_ % kChunk];
            *e = Entry{owner, nullptr, record};
            ++entries_;
            return e;
        }
        // The entry of object i (below size()), or null for an object nothing may reference.
        [[gnu::always_inline]] Entry* find(std::size_t i) {
            const unsigned bits = referable_[i / 8];
            if (!((bits >> (i % 8)) & 1)) return nullptr;
            const std::size_t k = entriesBefore_[i / 8] + kBitsSet[bits & ((2u << (i % 8)) - 1)] - 1;
            return &chunks_[k / kChunk][k % kChunk];
        }

      private:
        static constexpr std::size_t kChunk = 1024;
        // The count of bits set in each byte: the entries of the objects up to one in its group of 8.
        static constexpr std::array<std::uint8_t, 256> kBitsSet = [] {
            std::array<std::uint8_t, 256> n{};
            for (unsigned b = 0; b < 256; ++b) n[b] = static_cast<std::uint8_t>(std::popcount(b));
            return n;
        }();
        std::vector<std::unique_ptr<Entry[]>> chunks_;
        std::vector<std::uint8_t> referable_;       // a bit per object: it has an entry
        std::vector<std::uint32_t> entriesBefore_;  // entries of the objects before each group of 8
        std::size_t size_ = 0;
        std::size_t entries_ = 0;
    };
    class Depth {
      public:
        explicit Depth(FastRecordReader& r) : r_(r) {
            if (++r_.depth_ > amf3::kMaxDepth) giveUp();
        }
        ~Depth() { --r_.depth_; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;

      private:
        FastRecordReader& r_;
    };

    std::size_t remaining() const { return static_cast<std::size_t>(end_ - p_); }

    [[gnu::always_inline]] std::uint32_t u29() {
        if (p_ != end_ && !(*p_ & 0x80)) return *p_++;  // one byte: most counts, indices and integers
        if (end_ - p_ >= 2 && !(p_[1] & 0x80)) {  // two: the references of a file past its first objects
            const std::uint32_t v = (static_cast<std::uint32_t>(p_[0] & 0x7F) << 7) | p_[1];
            p_ += 2;
            return v;
        }
        if (end_ - p_ >= 3 && !(p_[2] & 0x80)) {  // three: the references past its first 16,384
            const std::uint32_t v = (static_cast<std::uint32_t>(p_[0] & 0x7F) << 14) |
                                    (static_cast<std::uint32_t>(p_[1] & 0x7F) << 7) | p_[2];
            p_ += 3;
            return v;
        }
        return longU29();
    }
    // Four bytes (u29 has seen the first three with their high bit set), or the end near: every
    // negative integer.
    std::uint32_t longU29() {
        if (end_ - p_ >= 4) {
            const std::uint8_t* q = p_;
            const std::uint32_t v = (static_cast<std::uint32_t>(q[0] & 0x7F) << 14) |
                                    (static_cast<std::uint32_t>(q[1] & 0x7F) << 7);
            if (!(q[2] & 0x80)) {
                p_ += 3;
                return v | q[2];
            }
            p_ += 4;
            return ((v | (q[2] & 0x7Fu)) << 8) | q[3];
        }
        std::uint32_t v = 0;
        for (int i = 0; i < 3; ++i) {
            if (p_ == end_) giveUp();
            const std::uint8_t b = *p_++;
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80)) return v;
        }
        if (p_ == end_) giveUp();
        return (v << 8) | *p_++;
    }
    [[gnu::always_inline]] std::int32_t integer() {
        const std::uint32_t u = u29();
        return (u & 0x10000000u) ? static_cast<std::int32_t>(u | 0xE0000000u) : static_cast<std::int32_t>(u);
    }
    [[gnu::always_inline]] double number() {
        if (remaining() < 8) giveUp();
        const double d = amf3::doubleAt(p_);
        p_ += 8;
        return d;
    }
    std::string_view string() {
        const std::uint32_t h = u29();
        lastWasReference_ = !(h & 1);
        if (lastWasReference_) {
            if ((h >> 1) >= strings_.size()) giveUp();
            return strings_[h >> 1];
        }
        const std::size_t len = h >> 1;
        if (len > remaining()) giveUp();
        std::string_view s(reinterpret_cast<const char*>(p_), len);
        p_ += len;
        if (len > 0) strings_.push_back(s);
        return s;
    }
    // A string a member takes a copy of (the bytes copied out of references are counted).
    std::string_view stringToCopy() {
        const std::string_view s = string();
        if (lastWasReference_) {
            referencedBytes_ += s.size();
            if (referencedBytes_ > amf3::kMaxReferencedBytes) giveUp();
        }
        return s;
    }
    std::string stringCopy() { return std::string(stringToCopy()); }
    // The empty string that ends a dynamic object's or an array's named part: one byte, inline.
    [[gnu::always_inline]] bool emptyString() {
        if (p_ != end_ && *p_ == 1) {
            ++p_;
            lastWasReference_ = false;
            return true;
        }
        return string().empty();
    }

    [[gnu::always_inline]] Entry* addEntry(const void* owner, void* record = nullptr) {
        return objects_.push(owner, record);
    }

    // Every object but a trait's first refers to its trait: that case is inline, a new trait is not.
    [[gnu::always_inline]] std::size_t traitOf(std::uint32_t header) {
        if (!(header & 2)) {
            if ((header >> 2) >= traits_.size()) giveUp();
            return header >> 2;
        }
        return newTrait(header);
    }
    [[gnu::noinline]] std::size_t newTrait(std::uint32_t header) {
        if (header & 4) giveUp();  // externalizable
        Trait t;
        t.dynamic = (header & 8) != 0;
        const std::size_t count = header >> 4;
        t.alias = string();
        if (count > remaining()) giveUp();
        t.namesBegin = static_cast<std::uint32_t>(names_.size());
        t.namesCount = static_cast<std::uint32_t>(count);
        for (std::size_t i = 0; i < count; ++i) names_.push_back(string());
        // The registry decides the class of an alias, as it does for Amf3Reader.
        if (!t.alias.empty()) t.aliasClass = findClassByAlias(t.alias);
        traits_.push_back(t);
        return traits_.size() - 1;
    }

    // True when the trait's sealed names are exactly cls's members (a dynamic trait of an anonymous
    // struct names none and brings its members after); the answer is kept in the trait.
    [[gnu::noinline]] bool namesAre(std::size_t ti, const RecordClass& cls) {
        Trait& t = traits_[ti];
        if (t.namesCount != cls.names.size()) return false;
        for (std::size_t i = 0; i < t.namesCount; ++i)
            if (names_[t.namesBegin + i] != cls.names[i]) return false;
        t.matches = &cls;
        return true;
    }

    struct SealedVisitor {
        FastRecordReader& r;
        template <class T>
        [[gnu::always_inline]] void operator()(const char*, T& f) {
            r.read(f, r.marker());
        }
        template <class F>
        void accessor(const char*, F&&) {
            r.skip();
        }
    };
    // Members of an anonymous dynamic object: each name then its value, in visit order. A sprite's
    // joints are such objects, thousands of them naming their members by the same references.
    struct NamedVisitor {
        FastRecordReader& r;
        std::size_t ti;  // not a reference: a member's read may add traits
        const RecordClass& cls;
        std::size_t k = 0;
        template <class T>
        [[gnu::always_inline]] void operator()(const char*, T& f) {
            r.expectName(ti, cls, k++);
            r.read(f, r.marker());
        }
        template <class F>
        void accessor(const char*, F&&) {
            r.expectName(ti, cls, k++);
            r.skip();
        }
    };
    // The name of member k of cls, or give up. A reference to the same string as the last matched
    // one of this trait's member k is that name again (told inline).
    [[gnu::always_inline]] void expectName(std::size_t ti, const RecordClass& cls, std::size_t k) {
        const Trait& t = traits_[ti];
        const std::uint8_t* at = p_;
        if (k < t.nameRefs.size() && t.named == &cls && u29() == t.nameRefs[k]) return;
        p_ = at;
        readName(ti, cls, k);
    }
    [[gnu::noinline]] void readName(std::size_t ti, const RecordClass& cls, std::size_t k) {
        Trait& t = traits_[ti];
        const std::uint8_t* at = p_;
        const std::uint32_t h = u29();
        p_ = at;
        if (string() != cls.names[k]) giveUp();
        if (k >= t.nameRefs.size() || !lastWasReference_) return;
        if (t.named != &cls) {
            t.named = &cls;
            t.nameRefs.fill(kNoName);
        }
        t.nameRefs[k] = h;
    }
    static constexpr std::uint32_t kNoName = ~std::uint32_t{0};  // above every U29

    template <class R>
    void readMembers(std::size_t ti, R& obj) {
        const RecordClass& cls = recordClassOf<R>();
        // A trait without sealed names (a struct naming its members itself) is told first: the
        // comparison of names would find them different every time (unless R has no members,
        // which either way reads none).
        const bool named = traits_[ti].namesCount == 0 && traits_[ti].dynamic;
        if (traits_[ti].matches == &cls || (!named && namesAre(ti, cls))) {
            SealedVisitor v{*this};
            obj.visit(v);
        } else if (named) {
            NamedVisitor v{*this, ti, cls};
            obj.visit(v);
        } else {
            giveUp();
        }
        if (traits_[ti].dynamic && !emptyString()) giveUp();  // dynamic members left
    }

    // A new record of class R (or a reference to one) into f, after the object marker.
    template <class R>
    void readRecordPtr(std::shared_ptr<R>& f) {
        const std::uint32_t h = u29();
        if (!(h & 1)) {
            const std::size_t idx = h >> 1;
            if (idx >= objects_.size()) giveUp();
            // A record still being read (a cycle) or held as another type is left to Amf3Reader.
            const Entry* found = objects_.find(idx);
            if (!found || !found->owner) giveUp();
            const Entry& e = *found;
            if (e.ownerType == typeTagOf<std::shared_ptr<R>>())
                f = *static_cast<const std::shared_ptr<R>*>(e.owner);
            else if (e.ownerType == typeTagOf<Pooled<R>>())
                f = std::static_pointer_cast<R>(*static_cast<const std::shared_ptr<void>*>(e.owner));
            else if (e.ownerType == typeTagOf<Placed<R>>() && placedDepth_ == 0) {
                keeperShared_ = true;
                f = std::shared_ptr<R>(slots_, static_cast<R*>(e.record));
            } else
                giveUp();
            return;
        }
        const std::size_t ti = traitOf(h);
        const bool anonymous = traits_[ti].alias.empty();
        if (anonymous ? HasAlias<R> : traits_[ti].aliasClass != &recordClassOf<R>()) {
            if (!anonymous && (readDerived<R, Derived>(f, ti) || ...)) return;
            giveUp();
        }
        readNew<R, R>(f, ti);
    }

    // The record of one slot, after the object marker: one read before (kept alive by the keeper
    // from then on), or a new one, which the keeper owns.
    template <class R>
    R* slotRecord() {
        const std::uint32_t h = u29();
        if (!(h & 1)) {
            if ((h >> 1) >= objects_.size()) giveUp();
            return slotReference<R>(h >> 1);
        }
        const std::size_t ti = traitOf(h);
        if (traits_[ti].alias.empty() ? HasAlias<R> : traits_[ti].aliasClass != &recordClassOf<R>()) giveUp();
        R* obj = slots_->place<R>(arena_.get());
        Entry* e = addEntry(slots_.get(), obj);
        Depth depth(*this);
        ++placedDepth_;
        readMembers(ti, *obj);
        --placedDepth_;
        e->ownerType = typeTagOf<Placed<R>>();
        return obj;
    }

    // The record of a slot that refers to object idx (one in the table).
    template <class R>
    [[gnu::always_inline]] R* slotReference(std::size_t idx) {
        Entry* found = objects_.find(idx);
        if (!found || !found->owner) giveUp();
        Entry& e = *found;
        if (e.ownerType == typeTagOf<Placed<R>>() || e.ownerType == typeTagOf<Pooled<R>>())
            return static_cast<R*>(e.record);
        if (e.ownerType != typeTagOf<std::shared_ptr<R>>() || keeperShared_) giveUp();
        // First held by a member: the keeper takes a share, and later references find it there.
        e.owner = &slots_->keep(*static_cast<const std::shared_ptr<R>*>(e.owner), arena_.get());
        e.ownerType = typeTagOf<Pooled<R>>();
        return static_cast<R*>(e.record);
    }

    // The last list of slots read for one class of record: its slots, and the object each slot
    // referred to (kNoObject for an empty one). Busy while a list of the class is being read (a
    // list inside one of its records goes without).
    struct LastList {
        const void* type = nullptr;
        const void* slots = nullptr;
        std::vector<std::uint32_t> objects, building;
        bool busy = false;
    };
    static constexpr std::uint32_t kNoObject = ~std::uint32_t{0};
    LastList* lastList(const void* type) {
        for (LastList& l : lastLists_) {
            if (l.type == type) return l.busy ? nullptr : &l;
            if (!l.type) {
                l.type = type;
                return &l;
            }
        }
        return nullptr;  // more classes than places: those lists go without
    }

    template <class R, class D>
    bool readDerived(std::shared_ptr<R>& f, std::size_t ti) {
        if constexpr (std::is_base_of_v<R, D> && !std::is_same_v<R, D>) {
            if (traits_[ti].aliasClass != &recordClassOf<D>()) return false;
            readNew<R, D>(f, ti);
            return true;
        } else {
            return false;
        }
    }

    // A new record of class D, held by f (typed as R, D or a base of it).
    template <class R, class D>
    void readNew(std::shared_ptr<R>& f, std::size_t ti) {
        std::shared_ptr<D> made = arena_ ? arena_->make<D>() : std::make_shared<D>();
        D& obj = *made;
        f = std::move(made);
        Entry* e = addEntry(&f, f.get());
        Depth depth(*this);
        readMembers(ti, obj);
        e->ownerType = typeTagOf<std::shared_ptr<R>>();
    }

    // An array held by a member of any type, built as Amf3Reader builds it; nothing may reference it.
    Value arrayValue() {
        const std::uint32_t h = u29();
        if (!(h & 1)) giveUp();
        const std::size_t count = h >> 1;
        if (count > remaining()) giveUp();
        auto a = std::make_shared<Array>();
        Value v(a);
        addEntry(nullptr);
        Depth depth(*this);
        for (;;) {
            const std::string_view key = string();
            if (key.empty()) break;
            std::string k(key);
            Value x;
            read(x, marker());
            a->named.set(k, std::move(x));
        }
        a->dense.reserve(count);
        for (std::size_t i = 0; i < count; ++i) read(a->dense.emplace_back(), marker());
        return v;
    }

    // A value that no member takes (a computed member's stored value): scalars, strings and arrays
    // of these are passed over, keeping the tables' numbering; anything else gives up.
    void skip() {
        switch (marker()) {
            case amf3::kUndefined:
            case amf3::kNull:
            case amf3::kFalse:
            case amf3::kTrue:
                return;
            case amf3::kInteger:
                (void)u29();
                return;
            case amf3::kDouble:
                (void)number();
                return;
            case amf3::kString:
                (void)stringCopy();
                return;
            case amf3::kArray: {
                const std::uint32_t h = u29();
                if (!(h & 1)) giveUp();
                const std::size_t count = h >> 1;
                if (count > remaining()) giveUp();
                addEntry(nullptr);
                Depth depth(*this);
                while (!string().empty()) skip();
                for (std::size_t i = 0; i < count; ++i) skip();
                return;
            }
            default:
                giveUp();
        }
    }

    const std::uint8_t* p_;
    const std::uint8_t* end_;
    int depth_ = 0;
    bool lastWasReference_ = false;
    std::size_t referencedBytes_ = 0;
    EntryTable objects_;
    std::vector<std::string_view> strings_;
    std::vector<Trait> traits_;
    std::vector<std::string_view> names_;
    std::unique_ptr<RecordArena> arena_;
    std::shared_ptr<SlotBlocks> slots_;  // made with the first list of slots
    int placedDepth_ = 0;                // placed records whose members are being read
    bool keeperShared_ = false;          // a member holds a share of the keeper
    std::array<LastList, 4> lastLists_;  // one per class of record held in slots
};

}  // namespace detail

// The record of class Root held in bytes (one AMF3 value from their start), or null when the fast
// reader gave up (see above): decodeRecord<Root> then gives the answer for those bytes. Register
// the classes first, as for decodeRecord.
template <class Root, class... Derived>
std::shared_ptr<Root> decodeRecordFast(std::span<const std::uint8_t> bytes) {
    try {
        detail::FastRecordReader<Derived...> r(bytes.data(), bytes.size());
        return r.template readTop<Root>();
    } catch (const typename detail::FastRecordReader<Derived...>::GiveUp&) {
        return nullptr;
    }
}

}  // namespace rt
