#pragma once
// Draws one limb picture with cairo and encodes it as PNG. Every picture is a simple vector shape
// filled with a colour of the scheme and outlined, so the content pack is entirely our own art.
#include <cstdint>
#include <string>
#include <vector>

namespace contentgen {

class LimbArt {
  public:
    // Shapes: see knownShape (body parts, hair, weapons, buildings, items, effects). Colours are
    // 0xRRGGBB. Throws std::runtime_error for an unknown shape or a size outside 1..1024.
    static std::vector<std::uint8_t> draw(const std::string& shape, int width, int height, std::uint32_t fill,
                                          std::uint32_t line);
    static bool knownShape(const std::string& shape);
};

}  // namespace contentgen
