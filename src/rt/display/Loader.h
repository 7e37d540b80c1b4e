#pragma once
// Decodes pictures for the game: loadBytes takes PNG bytes and, at the start of a later frame (through
// the Scheduler), shows the decoded picture as its child Bitmap and sends "init" then "complete" on
// contentLoaderInfo(); bytes that are no decodable PNG send "ioError" there instead. A pending load
// keeps its Loader alive (when the Loader is owned by a std::shared_ptr), so the game may drop its
// own reference right after loadBytes. A newer loadBytes, close() or unload() cancels a pending one.
// The decoding itself runs on the runtime's worker pool between the call and that frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "rt/display/DisplayObjectContainer.h"
#include "rt/display/LoaderInfo.h"

namespace rt {

class Bitmap;
class BitmapData;
class ByteArray;

class Loader : public DisplayObjectContainer {
  public:
    Loader();
    ~Loader() override;

    LoaderInfo& contentLoaderInfo() { return info_; }
    const LoaderInfo& contentLoaderInfo() const { return info_; }

    // Copies all bytes of the array (whatever its position).
    void loadBytes(const ByteArray& bytes);
    // The loaded picture as a Bitmap, null until a load completes.
    std::shared_ptr<Bitmap> content() const { return content_; }
    // The loaded picture, null until a load completes.
    std::shared_ptr<BitmapData> bitmapData() const;

    // Cancels a pending load.
    void close();
    // Cancels a pending load and removes the loaded picture.
    void unload();

  private:
    struct Decoding;
    void finish(std::uint64_t generation, Decoding& decoding);

    LoaderInfo info_;
    std::shared_ptr<Bitmap> content_;
    std::uint64_t generation_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rt
