#pragma once
// Growth of G::bm, the battle's display pool. The pool starts with G::bm_len pictures; a frame that
// places more gets more, up to kDisplayPoolCap, far above what any battle places, so that no
// character of a large battle goes missing. Only at the cap is the pool used up.
namespace rt {
class Bitmap;
}

namespace Data {

constexpr int kDisplayPoolCap = 1 << 16;

// The pool picture at index i, made when the pool is shorter: it goes on the display list right
// above the pool's last picture, so the drawing order stays the pool's order. Null from
// kDisplayPoolCap on, and for a negative index.
rt::Bitmap* DisplayPoolAt(int i);

}  // namespace Data
