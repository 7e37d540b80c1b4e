// Png::decode reads the pictures our tools write itself and leaves every other PNG to cairo's reader:
// both must give the same premultiplied pixels, and the same error for a damaged picture.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "rt/display/BitmapData.h"
#include "rt/display/DisplayError.h"
#include "rt/display/Png.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// PNG and zlib checksums store numbers high byte first. The shift must be signed for the loop to
// end, at -8.
void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // The subtraction makes a mask of all ones when the low bit is set and zero otherwise, so
        // the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

void chunk(Bytes& out, const char* type, const Bytes& body) {
    put32(out, static_cast<std::uint32_t>(body.size()));
    // The checksum covers the type and the body but not the length, so the start is taken after
    // the length is written.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks, so that every byte of the filtered rows is chosen by the test.
Bytes zlibStored(const Bytes& raw) {
    // zlib requires the two header bytes, read as one number, to be a multiple of 31: 0x7801 =
    // 30721 = 31 * 991.
    Bytes out = {0x78, 0x01};
    std::size_t pos = 0;
    // Running the body at least once gives empty input its one final block, without which the
    // stream would not end.
    do {
        // A stored block holds its length in 16 bits, low byte first, followed by the complement,
        // so longer data is split at 65535 bytes.
        const std::size_t n = std::min<std::size_t>(raw.size() - pos, 65535);
        out.push_back(pos + n == raw.size() ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(n));
        out.push_back(static_cast<std::uint8_t>(n >> 8));
        out.push_back(static_cast<std::uint8_t>(~n));
        out.push_back(static_cast<std::uint8_t>(~n >> 8));
        out.insert(out.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 is taken over the uncompressed bytes. A single byte 1 gives a = 2 and b = 2, stored
    // as 00 02 00 02.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    put32(out, (b << 16) | a);
    return out;
}

// Nothing ties the rows to the size, depth or colour type, so a case can declare one picture and
// carry the data of another. idatParts is used as a divisor and must be at least 1.
struct Picture {
    std::uint32_t w = 3, h = 3;
    std::uint8_t depth = 8, colour = 6, interlace = 0;
    Bytes rows;                                         // filtered rows, each led by its filter type
    std::vector<std::pair<const char*, Bytes>> before;  // chunks between IHDR and IDAT
    int idatParts = 1;
};

Picture picture(std::uint32_t w, std::uint32_t h, std::uint8_t depth, std::uint8_t colour,
                std::uint8_t interlace = 0) {
    Picture p;
    p.w = w;
    p.h = h;
    p.depth = depth;
    p.colour = colour;
    p.interlace = interlace;
    return p;
}

Bytes build(const Picture& p, const Bytes& stream) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    put32(ihdr, p.w);
    put32(ihdr, p.h);
    ihdr.insert(ihdr.end(), {p.depth, p.colour, 0, 0, p.interlace});
    chunk(out, "IHDR", ihdr);
    for (const auto& [type, body] : p.before) chunk(out, type, body);
    // The extra 1 keeps the count of chunks within idatParts: 10 bytes in 3 parts give pieces of
    // 4, 4 and 2.
    const std::size_t part = stream.size() / static_cast<std::size_t>(p.idatParts) + 1;
    for (std::size_t pos = 0; pos < stream.size(); pos += part)
        chunk(out, "IDAT",
              Bytes(stream.begin() + static_cast<long>(pos),
                    stream.begin() + static_cast<long>(std::min(stream.size(), pos + part))));
    chunk(out, "IEND", {});
    return out;
}

// Rows of `h` lines of `n` bytes, line y filtered with type `filters[y % size]`, the bytes varied. In
// unfiltered lines of RGBA pixels, alphas of 0 and 255 are as common as partial ones.
Bytes rows(std::uint32_t h, std::size_t n, const Bytes& filters) {
    Bytes out;
    // The fixed seed gives the same bytes on every call, so a failure can be repeated.
    std::uint32_t state = 7;
    for (std::uint32_t y = 0; y < h; ++y) {
        const std::uint8_t filter = filters[y % filters.size()];
        out.push_back(filter);
        for (std::size_t i = 0; i < n; ++i) {
            state = state * 1103515245u + 12345u;
            const auto v = static_cast<std::uint8_t>(state >> 16);
            // Every fourth byte stands as alpha only in unfiltered lines, since filtered ones hold
            // differences. There 4 becomes 0, 5 becomes 255 and 6 stays as it is.
            out.push_back(filter == 0 && i % 4 == 3 && v % 3 != 0 ? (v % 3 == 1 ? 0 : 255) : v);
        }
    }
    return out;
}

// Turns either a picture or an error into text that can be compared. On an error the pixels stay
// as passed in, and exceptions other than DisplayError go on to the test.
std::string decodeOutcome(const Bytes& png, bool direct, Bytes& pixels) {
    try {
        auto bd = direct ? rt::Png::decode(png) : rt::Png::decodeThroughCairo(png.data(), png.size());
        // cairo requires a flush before a surface's memory is read directly.
        cairo_surface_flush(bd->surface());
        const auto* data = cairo_image_surface_get_data(bd->surface());
        pixels.assign(data, data + cairo_image_surface_get_stride(bd->surface()) * bd->height());
        return "ok " + std::to_string(bd->width()) + "x" + std::to_string(bd->height());
    } catch (const rt::DisplayError& e) {
        return e.what();
    }
}

// decodes: 1 or 0 when the picture must (or must not) decode, -1 when either is right.
void expectSameAsCairo(const Bytes& png, const std::string& what, int decodes) {
    // When both readers fail, both pixel lists stay empty and the error texts alone are compared.
    // The expected outcome is checked separately, so two readers failing alike cannot pass for a
    // picture that must decode.
    Bytes direct, cairo;
    const std::string a = decodeOutcome(png, true, direct), b = decodeOutcome(png, false, cairo);
    EXPECT_EQ(a, b) << what;
    EXPECT_EQ(direct, cairo) << what;
    if (decodes >= 0) {
        EXPECT_EQ(a.rfind("ok ", 0) == 0, decodes == 1) << what << ": " << a;
    }
}

TEST(PngDecode, SameAsCairoForEveryKindOfPicture) {
    const Bytes allFilters = {0, 1, 2, 3, 4, 4, 3, 2, 1};
    struct Case {
        const char* what;
        Picture p;
        int decodes = 1;
    };
    std::vector<Case> cases;
    // The picture is taken by value, so the blocks below can go on changing p without touching the
    // cases already added.
    auto add = [&](const char* what, Picture p, int decodes = 1) {
        cases.push_back({what, std::move(p), decodes});
    };
    {
        Picture p = picture(5, 9, 8, 6);
        // A line holds 5 pixels of 4 bytes. Nine lines use the whole filter list, so each filter
        // type occurs at least once.
        p.rows = rows(p.h, 20, allFilters);
        add("RGBA, every filter", p);
        p.idatParts = 3;
        add("RGBA in three IDAT chunks", p);
        p.idatParts = 1;
        p.before = {{"bKGD", {0, 255, 0, 255, 0, 255}}};
        add("RGBA with a background colour", p);
        p.before = {{"tEXt", {'a', 0, 'b'}}};
        add("RGBA with a text chunk", p);
        p.before = {{"tRNS", {0, 1, 0, 2, 0, 3}}};
        add("RGBA with a misplaced transparency chunk", p, -1);
    }
    {
        Picture p = picture(4, 9, 8, 2);
        p.rows = rows(p.h, 12, allFilters);
        add("RGB, every filter", p);
        p.before = {{"tRNS", {0, 7, 0, 7, 0, 7}}};
        add("RGB with a transparent colour", p);
    }
    {
        Picture p = picture(3, 3, 8, 0);
        p.rows = rows(p.h, 3, {1, 2, 4});
        add("gray", p);
        p.depth = 1;
        // Three 1-bit pixels fit in a single byte per line.
        p.rows = rows(p.h, 1, {0});
        add("1-bit gray", p);
    }
    {
        Picture p = picture(3, 2, 8, 4);
        p.rows = rows(p.h, 6, {3, 4});
        add("gray with alpha", p);
    }
    {
        Picture p = picture(3, 2, 8, 3);
        p.rows = {0, 0, 1, 2, 1, 2, 1, 0};
        p.before = {{"PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255}}};
        add("palette", p);
        // The two alphas cover the first two palette entries; PNG treats the entries beyond the
        // list as opaque.
        p.before.push_back({"tRNS", {0, 128}});
        add("palette with transparency", p);
    }
    {
        Picture p = picture(3, 3, 16, 6);
        p.rows = rows(p.h, 24, {0, 1, 4});
        add("16-bit RGBA", p);
    }
    {
        // Adam7 passes of 3 x 3: 1, 1, 2 (one line each), 1 + 1 (two lines), 3 pixels.
        Picture p = picture(3, 3, 8, 6, 1);
        // Passes 2 and 3 have no pixels at this size and add nothing, not even a filter byte. Each
        // remaining pass starts its filtering afresh, so its rows are built separately and joined.
        p.rows = rows(1, 4, {0});
        for (const auto& pass : {rows(1, 4, {1}), rows(1, 8, {4}), rows(2, 4, {2, 3}), rows(1, 12, {4})})
            p.rows.insert(p.rows.end(), pass.begin(), pass.end());
        add("interlaced RGBA", p);
    }
    {
        Picture p = picture(5, 4, 8, 6);
        p.rows = rows(p.h, 20, {1});
        // A line takes 21 bytes with its filter byte, so index 21 is the filter type of the second
        // line. PNG defines types 0 to 4.
        p.rows[21] = 5;
        add("unknown filter type", p, 0);
        p.rows = rows(p.h - 1, 20, {2});
        add("too little data", p, 0);
        p.rows = rows(p.h + 1, 20, {2});
        // Surplus rows may be accepted or refused, but both readers must agree.
        add("too much data", p, -1);
    }
    for (const auto& c : cases) expectSameAsCairo(build(c.p, zlibStored(c.p.rows)), c.what, c.decodes);

    // Damage to a picture the direct reader would take.
    Picture p = picture(5, 4, 8, 6);
    p.rows = rows(p.h, 20, allFilters);
    const Bytes stream = zlibStored(p.rows);
    const Bytes good = build(p, stream);
    expectSameAsCairo(good, "undamaged", 1);
    // build computes the chunk checksum over the altered stream, so only the zlib checksum is
    // wrong.
    Bytes badAdler = stream;
    badAdler.back() ^= 1;
    expectSameAsCairo(build(p, badAdler), "bad zlib checksum", 0);
    Bytes badCrc = good;
    // An empty IEND chunk takes 12 bytes (length, type and checksum), which puts this byte 13 from
    // the end.
    badCrc[good.size() - 13] ^= 1;  // the last byte of the IDAT chunk's checksum
    expectSameAsCairo(badCrc, "bad IDAT checksum", 0);
    // Twenty bytes take away IEND, the IDAT checksum and the Adler-32 value. All the pixel data is
    // still there, yet decoding must fail.
    const Bytes truncated(good.begin(), good.end() - 20);
    expectSameAsCairo(truncated, "truncated", 0);
    const Bytes noEnd(good.begin(), good.end() - 12);
    expectSameAsCairo(noEnd, "no IEND chunk", 0);
    Bytes trailing = good;
    trailing.insert(trailing.end(), {1, 2, 3});
    expectSameAsCairo(trailing, "bytes after IEND", 1);
}

// Every PNG file of the content pack decodes to the same pixels both ways.
TEST(PngDecode, SameAsCairoForThePacksPictures) {
    const std::filesystem::path content = std::filesystem::path(TOLLVANE_BINARY_DIR) / "content";
    if (!std::filesystem::exists(content)) GTEST_SKIP() << "no content pack built";
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".png") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        expectSameAsCairo(bytes, entry.path().string(), 1);
        ++pictures;
    }
    // Without this a content directory holding no pictures would pass with nothing compared.
    EXPECT_GT(pictures, 0);
}

}  // namespace
