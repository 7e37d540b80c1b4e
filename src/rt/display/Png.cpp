#include "rt/display/Png.h"

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "rt/display/BitmapData.h"
#include "rt/display/DisplayError.h"
#include "rt/image/CairoHandles.h"

namespace rt {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

cairo_status_t readBytes(void* closure, unsigned char* out, unsigned int length) {
    auto* r = static_cast<Reader*>(closure);
    if (length > r->size - r->pos) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->data + r->pos, length);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t writeBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

}  // namespace

std::shared_ptr<BitmapData> Png::decode(const std::uint8_t* data, std::size_t size) {
    // Signature, then the IHDR chunk (length 13, type, width, height): checked before decoding so that
    // a huge declared size is refused without allocating it.
    if (!data || size < 33 || std::memcmp(data, kSignature, 8) != 0) throw DisplayError("Not a PNG picture");
    if (be32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0)
        throw DisplayError("Damaged PNG header");
    std::uint32_t w = be32(data + 16), h = be32(data + 20);
    if (w < 1 || h < 1 || w > BitmapData::kMaxSide || h > BitmapData::kMaxSide ||
        static_cast<long long>(w) * h > BitmapData::kMaxPixels) {
        throw DisplayError("PNG picture too large: " + std::to_string(w) + " x " + std::to_string(h));
    }
    Reader r{data, size, 0};
    CairoSurfacePtr s(cairo_image_surface_create_from_png_stream(readBytes, &r));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        throw DisplayError(std::string("Damaged PNG picture: ") +
                           cairo_status_to_string(cairo_surface_status(s.get())));
    return BitmapData::adopt(s.release(), true);
}

std::shared_ptr<BitmapData> Png::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DisplayError("Cannot open " + path);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes);
}

std::vector<std::uint8_t> Png::encode(const BitmapData& bitmap) {
    if (bitmap.disposed()) throw DisplayError("Cannot encode a disposed BitmapData");
    std::vector<std::uint8_t> out;
    cairo_surface_flush(bitmap.surface());
    cairo_status_t st = cairo_surface_write_to_png_stream(bitmap.surface(), writeBytes, &out);
    if (st != CAIRO_STATUS_SUCCESS)
        throw DisplayError(std::string("PNG encoding failed: ") + cairo_status_to_string(st));
    return out;
}

bool Png::writeFile(const BitmapData& bitmap, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = encode(bitmap);
    } catch (const DisplayError&) {
        return false;
    }
    std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace rt
