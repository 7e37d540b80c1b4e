#include "rt/display/Png.h"

#include <cairo.h>
#include <errno.h>
#include <fcntl.h>
#include <libdeflate.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <utility>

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

// Signature, then the IHDR chunk (length 13, type, width, height): checked before decoding so that a
// huge declared size is refused without allocating it. Returns the width and height.
std::pair<std::uint32_t, std::uint32_t> checkHeader(const std::uint8_t* data, std::size_t size) {
    if (!data || size < 33 || std::memcmp(data, kSignature, 8) != 0) throw DisplayError("Not a PNG picture");
    if (be32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0)
        throw DisplayError("Damaged PNG header");
    std::uint32_t w = be32(data + 16), h = be32(data + 20);
    if (w < 1 || h < 1 || w > BitmapData::kMaxSide || h > BitmapData::kMaxSide ||
        static_cast<long long>(w) * h > BitmapData::kMaxPixels) {
        throw DisplayError("PNG picture too large: " + std::to_string(w) + " x " + std::to_string(h));
    }
    return {w, h};
}

// The premultiplied colour channel, rounded as cairo's PNG reader rounds it.
std::uint32_t premultiply(std::uint32_t alpha, std::uint32_t colour) {
    const std::uint32_t t = alpha * colour + 0x80;
    return (t + (t >> 8)) >> 8;
}

#if !defined(__SSE2__)
std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}
#endif

#if defined(__SSE2__)
__m128i abs16(__m128i v) {
    return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
}

__m128i select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// paeth() on every byte of one pixel of Bpp bytes at once (in 16-bit lanes), along a row of n bytes.
template <std::size_t Bpp>
void unpaethPixels(std::uint8_t* row, const std::uint8_t* prev, std::size_t n) {
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero, c = zero;  // the pixels left and up-left, zero before the first
    for (std::size_t i = 0; i < n; i += Bpp) {
        std::uint32_t up = 0, x = 0;
        std::memcpy(&up, prev + i, Bpp);
        std::memcpy(&x, row + i, Bpp);
        const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(up)), zero);
        const __m128i p = _mm_sub_epi16(b, c), q = _mm_sub_epi16(a, c);
        const __m128i pa = abs16(p), pb = abs16(q), pc = abs16(_mm_add_epi16(p, q));
        const __m128i least = _mm_min_epi16(_mm_min_epi16(pa, pb), pc);
        const __m128i nearest =
            select(_mm_cmpeq_epi16(pa, least), a, select(_mm_cmpeq_epi16(pb, least), b, c));
        const __m128i sum =
            _mm_add_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(x)), zero), nearest);
        a = _mm_and_si128(sum, _mm_set1_epi16(0xFF));
        c = b;
        x = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(a, zero)));
        std::memcpy(row + i, &x, Bpp);
    }
}

// RGBA bytes to premultiplied ARGB32 words, two pixels at a time. premultiply() is exact for alphas
// 0 and 255, so no pixel needs a case of its own; the alpha lane is multiplied by 255 to stay as is.
void premultiplyRow(const std::uint8_t* in, std::uint32_t* out, std::uint32_t w) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i round = _mm_set1_epi16(0x80);
    std::uint32_t x = 0;
    for (; x + 2 <= w; x += 2) {
        const __m128i rgba =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + x * 4)), zero);
        const __m128i bgra =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(rgba, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        const __m128i alpha =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(rgba, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i factor = select(alphaLane, _mm_set1_epi16(0xFF), alpha);
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(bgra, factor), round);
        const __m128i v = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(v, zero));
    }
    for (; x < w; ++x) {
        const std::uint8_t* p = in + std::size_t(x) * 4;
        const std::uint32_t a = p[3];
        out[x] =
            (a << 24) | (premultiply(a, p[0]) << 16) | (premultiply(a, p[1]) << 8) | premultiply(a, p[2]);
    }
}
#else
void premultiplyRow(const std::uint8_t* in, std::uint32_t* out, std::uint32_t w) {
    for (std::uint32_t x = 0; x < w; ++x) {
        const std::uint8_t* p = in + std::size_t(x) * 4;
        const std::uint32_t a = p[3];
        out[x] =
            (a << 24) | (premultiply(a, p[0]) << 16) | (premultiply(a, p[1]) << 8) | premultiply(a, p[2]);
    }
}
#endif

// Undoes the filter of one row in place (prev: the row above, already unfiltered, or zeros).
bool unfilter(std::uint8_t type, std::uint8_t* row, const std::uint8_t* prev, std::size_t n,
              std::size_t bpp) {
    switch (type) {
        case 0:
            return true;
        case 1:
            for (std::size_t i = bpp; i < n; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
            return true;
        case 2:
            for (std::size_t i = 0; i < n; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prev[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < bpp; ++i) row[i] = static_cast<std::uint8_t>(row[i] + (prev[i] >> 1));
            for (std::size_t i = bpp; i < n; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + ((row[i - bpp] + prev[i]) >> 1));
            return true;
        case 4:
#if defined(__SSE2__)
            // Most rows of our pictures use this filter: a pixel at a time here, its bytes side by side.
            if (bpp == 4) {
                unpaethPixels<4>(row, prev, n);
            } else {
                unpaethPixels<3>(row, prev, n);
            }
#else
            for (std::size_t i = 0; i < bpp; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prev[i]);
            for (std::size_t i = bpp; i < n; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + paeth(row[i - bpp], prev[i], prev[i - bpp]));
#endif
            return true;
        default:
            return false;
    }
}

// Our content tools write 8-bit RGB and RGBA pictures, one plain zlib stream, no palette or
// transparency chunk. Those are decoded here in one pass straight into the surface's premultiplied
// layout, with the same pixels cairo's reader gives. Anything else, or anything this reader finds
// wrong (bad checksum, odd chunk, too much or too little data), returns null and goes through cairo,
// which decodes it or gives the same error as ever.
CairoSurfacePtr decodeDirect(const std::uint8_t* data, std::size_t size, std::uint32_t w, std::uint32_t h) {
    const std::uint8_t depth = data[24], colour = data[25];
    if (depth != 8 || (colour != 2 && colour != 6) || data[26] != 0 || data[27] != 0 || data[28] != 0)
        return nullptr;
    std::vector<std::span<const std::uint8_t>> idat;
    bool sawBackground = false, ended = false;
    for (std::size_t pos = 8; !ended;) {
        if (size - pos < 12) return nullptr;
        const std::uint32_t length = be32(data + pos);
        if (length > 0x7FFFFFFFu || length > size - pos - 12) return nullptr;
        const std::uint8_t* type = data + pos + 4;
        const std::uint8_t* body = type + 4;
        if (libdeflate_crc32(0, type, length + 4u) != be32(body + length)) return nullptr;
        if (pos == 8) {
            // IHDR, checked above.
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (!idat.empty() && idat.back().data() + idat.back().size() + 12 != body) return nullptr;
            idat.emplace_back(body, length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            if (length != 0 || idat.empty()) return nullptr;
            ended = true;
        } else if (std::memcmp(type, "bKGD", 4) == 0 && length == 6 && idat.empty() && !sawBackground &&
                   (body[0] | body[2] | body[4]) == 0) {
            sawBackground = true;  // not used for drawing
        } else {
            return nullptr;
        }
        pos += 12u + length;
    }
    std::vector<std::uint8_t> joined;
    std::span<const std::uint8_t> stream = idat.front();
    if (idat.size() > 1) {
        std::size_t total = 0;
        for (const auto& part : idat) total += part.size();
        joined.reserve(total);
        for (const auto& part : idat) joined.insert(joined.end(), part.begin(), part.end());
        stream = joined;
    }
    const std::size_t bpp = colour == 6 ? 4 : 3;
    const std::size_t rowBytes = std::size_t(w) * bpp;
    const std::size_t rawSize = std::size_t(h) * (rowBytes + 1);
    auto raw = std::make_unique_for_overwrite<std::uint8_t[]>(rawSize);
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater) return nullptr;
    std::size_t usedIn = 0, produced = 0;
    if (libdeflate_zlib_decompress_ex(inflater.get(), stream.data(), stream.size(), raw.get(), rawSize,
                                      &usedIn, &produced) != LIBDEFLATE_SUCCESS ||
        usedIn != stream.size() || produced != rawSize) {
        return nullptr;
    }
    CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w), int(h)));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(surface.get());
    std::uint8_t* pixels = cairo_image_surface_get_data(surface.get());
    const std::size_t stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface.get()));
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    const std::uint8_t* prev = zeros.data();
    for (std::uint32_t y = 0; y < h; ++y) {
        std::uint8_t* line = raw.get() + std::size_t(y) * (rowBytes + 1);
        std::uint8_t* row = line + 1;
        if (!unfilter(line[0], row, prev, rowBytes, bpp)) return nullptr;
        auto* out = reinterpret_cast<std::uint32_t*>(pixels + std::size_t(y) * stride);
        if (bpp == 4) {
            premultiplyRow(row, out, w);
        } else {
            for (std::uint32_t x = 0; x < w; ++x) {
                const std::uint8_t* p = row + std::size_t(x) * 3;
                out[x] = 0xFF000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
            }
        }
        prev = row;
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

}  // namespace

std::shared_ptr<BitmapData> Png::decode(const std::uint8_t* data, std::size_t size) {
    const auto [w, h] = checkHeader(data, size);
    if (CairoSurfacePtr s = decodeDirect(data, size, w, h)) return BitmapData::adopt(s.release(), true);
    return decodeThroughCairo(data, size);
}

std::shared_ptr<BitmapData> Png::decodeThroughCairo(const std::uint8_t* data, std::size_t size) {
    checkHeader(data, size);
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
    // The picture is written to a file of its own making, never through whatever stands at the name
    // (a part left by an earlier run, or a link put there to send the bytes elsewhere): that name is
    // taken away first (a link itself, not what it points to), and the file is created new.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool written = true;
    for (std::size_t done = 0; written && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) written = false;
    if (!written) {
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace rt
