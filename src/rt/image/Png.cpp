/*
 * Both reading functions throw DisplayError for any input, encode returns no bytes, and writeFile
 * returns false without creating a file.
 */
#include "rt/image/Png.h"

#include "rt/display/BitmapData.h"
#include "rt/display/DisplayError.h"

namespace rt {

std::shared_ptr<BitmapData> Png::decode(const std::uint8_t*, std::size_t) {
    throw DisplayError("not yet");
}
std::shared_ptr<BitmapData> Png::readFile(const std::string&) {
    throw DisplayError("not yet");
}
std::vector<std::uint8_t> Png::encode(const BitmapData&) {
    return {};
}
bool Png::writeFile(const BitmapData&, const std::string&) {
    return false;
}

}  // namespace rt
