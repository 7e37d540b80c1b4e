/*
 * Picks a parser by the first four bytes of the file and lets it compute the length from a few
 * header fields. The WAV parser walks the chunks to the data size, and the Ogg parser combines the
 * first page with the last. A failed read or an unexpected field gives 0, the same answer as for
 * an unknown kind.
 */
#include "rt/media/SoundFileInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace rt {

namespace {

// Assembled byte by byte, so neither the host's byte order nor the alignment of p matters.
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint64_t le64(const unsigned char* p) {
    return le32(p) | std::uint64_t(le32(p + 4)) << 32;
}

double wavLength(std::ifstream& in, std::uint64_t fileSize) {
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12)) return 0;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return 0;
    std::uint32_t byteRate = 0;
    std::uint64_t pos = 12;
    // Walk the chunks; each is an id, a size and the (even-padded) body.
    while (pos + 8 <= fileSize) {
        unsigned char chunk[8];
        in.seekg(static_cast<std::streamoff>(pos));
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) return 0;
        // Held in 64 bits, so that adding a size near the 32-bit limit to the position cannot wrap
        // and send the walk backwards.
        std::uint64_t size = le32(chunk + 4);
        std::uint64_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
            byteRate = le32(fmt + 8);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The rate comes from the fmt chunk, which has to precede the data; without it there
            // is nothing to divide by.
            if (byteRate == 0) return 0;
            // A streamed file may announce more data than it holds: count what is there.
            std::uint64_t have = fileSize > body ? fileSize - body : 0;
            if (size > have) size = have;
            // 176400 bytes at 88200 bytes a second give 2000 ms.
            return double(size) * 1000.0 / double(byteRate);
        }
        // An odd body is followed by one pad byte: a chunk at 12 with size 5 has its body at 20
        // and the next chunk at 26, not 25.
        pos = body + size + (size & 1);
    }
    return 0;
}

// Expects the Vorbis identification packet right after the first page's segment table; another
// codec in an Ogg container gives 0.
double oggVorbisLength(std::ifstream& in, std::uint64_t fileSize) {
    // First page: the identification header names the sample rate.
    unsigned char page[27 + 255];
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(page), 27)) return 0;
    if (std::memcmp(page, "OggS", 4) != 0) return 0;
    unsigned segments = page[26];
    if (!in.read(reinterpret_cast<char*>(page + 27), segments)) return 0;
    unsigned char ident[16];
    if (!in.read(reinterpret_cast<char*>(ident), 16)) return 0;
    if (ident[0] != 1 || std::memcmp(ident + 1, "vorbis", 6) != 0) return 0;
    std::uint32_t rate = le32(ident + 12);
    if (rate == 0) return 0;

    // Last page: its granule position is the number of samples of the whole stream.
    std::uint64_t tail = fileSize < 65536 ? fileSize : 65536;
    std::vector<unsigned char> buf(tail);
    in.clear();
    in.seekg(static_cast<std::streamoff>(fileSize - tail));
    if (!in.read(reinterpret_cast<char*>(buf.data()), static_cast<std::streamsize>(tail))) return 0;
    // Searches backwards, so the last page is met first. The decrement comes before the body: with
    // a tail of 100 bytes the first offset tried is 73, the last with room for a 27-byte page
    // header.
    for (std::size_t i = tail >= 27 ? tail - 27 + 1 : 0; i-- > 0;) {
        if (std::memcmp(buf.data() + i, "OggS", 4) == 0 && i + 14 <= tail) {
            std::uint64_t granule = le64(buf.data() + i + 6);
            if (granule == ~std::uint64_t(0)) continue;  // a page without a finished packet
            // A granule position of 96000 at 48000 samples a second gives 2000 ms.
            return double(granule) * 1000.0 / double(rate);
        }
    }
    return 0;
}

}  // namespace

double SoundFileInfo::lengthMs(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return 0;
    auto end = in.tellg();
    // The stream was opened at its end, so this is the size; -1 means the position could not be
    // read, and 0 is an empty file.
    if (end <= 0) return 0;
    auto fileSize = static_cast<std::uint64_t>(end);
    in.seekg(0);
    unsigned char magic[4];
    if (!in.read(reinterpret_cast<char*>(magic), 4)) return 0;
    in.seekg(0);
    if (std::memcmp(magic, "RIFF", 4) == 0) return wavLength(in, fileSize);
    if (std::memcmp(magic, "OggS", 4) == 0) return oggVorbisLength(in, fileSize);
    return 0;
}

}  // namespace rt
