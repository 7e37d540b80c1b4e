/*
 * Replaces equal matrices, limb poses and draw entries of a sprite by the first one found, so that
 * repeats become pointers to one object. The stored members of a record are packed into a byte
 * string, and a Pool maps that string to the first record that had it. Matrices go through before
 * the poses and entries that point at them, because a pointer is compared by address.
 */
#include "SharedRecords.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "Data/Frame.h"
#include "Data/LZ.h"
#include "Data/LimbPose.h"
#include "Data/Spt.h"
#include "rt/geom/Matrix.h"

namespace contentgen {

namespace {

// The stored members of a record as bytes: equal bytes, equal records.
class Key {
  public:
    template <class T>
    Key& operator<<(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        char raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T));
        bytes_.append(raw, sizeof(T));
        return *this;
    }
    template <class R>
    Key& operator<<(const std::shared_ptr<R>& r) {
        // The address goes in, not the contents, so equal records behind two pointers match only
        // after sharing has made them one object.
        return *this << static_cast<const void*>(r.get());
    }
    std::string take() { return std::move(bytes_); }

  private:
    std::string bytes_;
};

// The first of each set of equal records; later ones are replaced by it.
template <class R>
class Pool {
  public:
    void share(std::shared_ptr<R>& r, std::string key) {
        if (!r) return;
        // emplace leaves an existing entry alone and returns it, so the first record wins. The
        // pool also keeps that record alive, so its address inside other keys can't pass to a new
        // object.
        auto [it, fresh] = first_.emplace(std::move(key), r);
        if (!fresh) r = it->second;
    }

  private:
    std::unordered_map<std::string, std::shared_ptr<R>> first_;
};

// Lets share replace the record of each non-empty slot of list.
template <class R, class Share>
void shareSlots(rt::SlotList<R>& list, Share&& share) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        std::shared_ptr<R> r = list.shared(i);
        share(r);
        if (r.get() != list[i].get()) list.set(i, std::move(r));
    }
}

std::string keyOf(const rt::Matrix& m) {
    return (Key() << m.a << m.b << m.c << m.d << m.tx << m.ty).take();
}

std::string keyOf(const Data::LimbPose& p) {
    Key k;
    // The point count comes before the points, so lists of different length can't run into the
    // members behind them and give equal bytes.
    k << p.limbPicIndex << p.blurX << p.blurY << p.matrix << p.j.size();
    for (const Data::JointPt& j : p.j) k << j.x << j.y;
    k << p.rotation << p.xScale << p.yScale << p.dpx << p.dpy;
    return k.take();
}

std::string keyOf(const Data::LZ& z) {
    return (Key() << z.i << z.p << z.x << z.y << z.m).take();
}

}  // namespace

void shareRepeatedRecords(Data::Spt& spt) {
    // Matrices first: poses and draw entries are then compared by the matrices they hold.
    Pool<rt::Matrix> matrices;
    auto shareMatrix = [&](std::shared_ptr<rt::Matrix>& m) {
        if (m) matrices.share(m, keyOf(*m));
    };
    for (const auto& f : spt.frame) {
        if (!f) continue;
        if (f->lmat) shareSlots(*f->lmat, shareMatrix);
        for (const auto& pose : f->limbPose)
            if (pose) shareMatrix(pose->matrix);
        for (auto* list : {&f->uz, &f->lz})
            if (*list)
                for (const auto& z : **list)
                    if (z) shareMatrix(z->m);
    }
    Pool<Data::LimbPose> poses;
    Pool<Data::LZ> entries;
    // Three poses with equal matrices A, B and C all point at A by now, so their keys agree if the
    // rest does.
    for (const auto& f : spt.frame) {
        if (!f) continue;
        shareSlots(f->limbPose,
                   [&](std::shared_ptr<Data::LimbPose>& pose) { poses.share(pose, keyOf(*pose)); });
        for (auto* list : {&f->uz, &f->lz})
            if (*list) shareSlots(**list, [&](std::shared_ptr<Data::LZ>& z) { entries.share(z, keyOf(*z)); });
    }
}

}  // namespace contentgen
