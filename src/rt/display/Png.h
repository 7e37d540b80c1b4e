#pragma once
// PNG files to and from BitmapData (synchronous; the game's asynchronous picture loading sits on top).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class BitmapData;

class Png {
  public:
    // Decodes PNG bytes into a transparent bitmap. Throws DisplayError for bytes that are not a PNG,
    // a damaged PNG, or a picture over BitmapData's size limits.
    static std::shared_ptr<BitmapData> decode(const std::uint8_t* data, std::size_t size);
    static std::shared_ptr<BitmapData> decode(const std::vector<std::uint8_t>& bytes) {
        return decode(bytes.data(), bytes.size());
    }
    // The same through cairo's PNG reader alone, which decode leaves every picture it does not read
    // itself to; callable on its own so that the two readers can be compared.
    static std::shared_ptr<BitmapData> decodeThroughCairo(const std::uint8_t* data, std::size_t size);
    static std::shared_ptr<BitmapData> readFile(const std::string& path);

    // RGBA PNG of the bitmap (un-premultiplied). Throws DisplayError for a disposed bitmap.
    static std::vector<std::uint8_t> encode(const BitmapData& bitmap);
    // Returns false (and leaves no partial file behind) when the file cannot be written.
    static bool writeFile(const BitmapData& bitmap, const std::string& path);
};

}  // namespace rt
