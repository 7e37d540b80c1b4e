// The limb-picture file: its readers, a writer for the authoring side and the editing operations.
#include "Data/LimbInfoFile.h"

#include <algorithm>
#include <cctype>

#include "Data/AMF_util.h"
#include "Data/DataFile.h"
#include "Data/DataFileAhead.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/LoadedFiles.h"

namespace Data {

namespace {

constexpr const char* kInvalidLmi = "Invalid lmi file.";

// A picture number read from a file: the picture at that position, or null when out of range.
std::shared_ptr<LimbPic> pictureAt(const std::vector<std::shared_ptr<LimbPic>>& pics, std::int64_t v) {
    if (v < 0 || v >= static_cast<std::int64_t>(pics.size())) return nullptr;
    return pics[static_cast<std::size_t>(v)];
}

// One record of the payload: under the current tag an AMF3 byte array holding the record's own
// encoding, under the older tag the record itself. Another class reads as null.
template <class R>
std::shared_ptr<R> readRecord(rt::ByteArray& bytes, bool older) {
    // The alias has to be registered before decoding, because AMF names a record's class by its
    // alias.
    AMF_util::RegisterClassAlias<R>();
    rt::Value v = bytes.readObject();
    std::shared_ptr<R> r;
    if (older)
        r = v.template as<R>();
    else if (auto inner = v.byteArray())
        r = AMF_util::AMFbytesToObject<R>(*inner).template as<R>();
    if (!r) rt::releaseGraph(v);  // the caller refuses the file; what was decoded may refer to itself
    return r;
}

template <class R>
void writeRecord(rt::ByteArray& out, const std::shared_ptr<R>& r, bool older) {
    // Must stay the mirror of readRecord: the record itself under the older tag, a byte array
    // holding its encoding under the current one.
    if (older)
        out.writeObject(rt::Value::record(r));
    else
        out.writeObject(rt::Value(AMF_util::ObjectToAMFbytes(r)));
}

// A count of the payload; read as unsigned, so a negative count is refused rather than wrapped.
std::uint32_t readCount(rt::ByteArray& bytes, std::size_t minBytesEach) {
    // The count is checked before the caller reserves memory for it. A stored -1 reads as
    // 4294967295 and is refused, and dividing the remaining bytes avoids the overflow a
    // multiplication could cause.
    const std::uint32_t n = bytes.readUnsignedInt();
    // Every record takes at least one byte; a count the rest of the buffer cannot hold is damage.
    if (minBytesEach > 0 && n > bytes.bytesAvailable() / minBytesEach)
        throw rt::DataError("Limb-picture file is truncated (count " + std::to_string(n) + ").");
    return n;
}

}  // namespace

// The payload is read strictly in the order SaveBytes writes it: tag, picture count, picture
// records, byte blocks, limb count, limb records. A name already loaded returns the cached file
// and leaves `bytes` unread. The file enters Global::limbInfoFile only after all of it has been
// read.
std::shared_ptr<LimbInfoFile> LimbInfoFile::LoadFromBytes(rt::ByteArray& bytes, const std::string& name) {
    if (auto cached = LoadedFiles::loaded(Global::limbInfoFile, name)) return cached;

    auto file = std::make_shared<LimbInfoFile>();
    file->filename = name;
    const std::string tag = bytes.readUTF();
    if (tag != "limbInfo" && tag != "limbInfoO") throw rt::DataError(kInvalidLmi);
    const bool older = tag == "limbInfoO";

    const std::uint32_t P = readCount(bytes, 1);
    file->limbPics.reserve(P);
    for (std::uint32_t k = 0; k < P; ++k) {
        auto pic = readRecord<LimbPic>(bytes, older);
        if (!pic) throw rt::DataError("Limb-picture file holds a record that is not a picture.");
        file->limbPics.push_back(std::move(pic));
    }
    // Byte blocks follow all the records, one per picture, so they need a second pass. A block
    // must be read even for a picture without bytes, or the later ones would go to the wrong
    // pictures.
    for (std::uint32_t k = 0; k < P; ++k) {
        rt::Value block = bytes.readObject();
        const auto& pic = file->limbPics[k];
        pic->ba = block.byteArray();
        if (!pic->ba) rt::releaseGraph(block);  // anything else is dropped, and may refer to itself
        if (pic->ba && pic->embeded) {
            // The three tables are keyed by the picture's filename, not by this file, so a later
            // embedded picture with the same filename takes over the entries.
            Global::pngByteArray[pic->filename] = pic->ba;
            Global::crop[pic->filename] = Global::CropOffset{pic->cx, pic->cy};
            Global::r0[pic->filename] = pic->r0;
        }
    }
    // References are resolved only now because a number may point forward to a later picture. A
    // picture's own number means no reference: picture 5 with refIndex 5 gets none, with refIndex
    // 7 it gets picture 7.
    for (std::uint32_t k = 0; k < P; ++k) {
        const auto& pic = file->limbPics[k];
        if (!pic) continue;
        const std::int64_t v = pic->refIndex;
        pic->ref = v == static_cast<std::int64_t>(k) ? nullptr : pictureAt(file->limbPics, v);
    }
    for (std::uint32_t k = 0; k < P; ++k) {
        const auto& pic = file->limbPics[k];
        if (!pic) continue;
        const std::int64_t v = pic->bmRefIndex;
        pic->bmRef = v == static_cast<std::int64_t>(k) ? nullptr : pictureAt(file->limbPics, v);
    }

    file->warningMessage.clear();
    const std::uint32_t L = readCount(bytes, 1);
    for (std::uint32_t n = 0; n < L; ++n) {
        auto limb = readRecord<Limb>(bytes, older);
        if (!limb) throw rt::DataError("Limb-picture file holds a record that is not a limb.");
        if (limb->limbPic.size() < limb->limbPicIndex.size()) limb->limbPic.resize(limb->limbPicIndex.size());
        for (std::size_t k = 0; k < limb->limbPicIndex.size(); ++k) {
            const rt::Value& v = limb->limbPicIndex[k];
            // A null or unusable number leaves an empty place instead of being skipped, so the
            // other pictures keep their positions in the limb.
            limb->limbPic[k] =
                v.isNumber() ? pictureAt(file->limbPics, static_cast<std::int64_t>(v.toInt())) : nullptr;
        }
        // The newest limb of a name wins here, while limbBelongsTo keeps the first file that
        // claimed it. If A and then B define "arm", the lookup gives B's limb, the owner stays A,
        // and B gets the warning. A repeat inside one file gives none.
        Global::limb[limb->name] = limb;
        auto owner = Global::limbBelongsTo.find(limb->name);
        if (owner == Global::limbBelongsTo.end() || !owner->second) {
            Global::limbBelongsTo[limb->name] = file;
        } else if (owner->second->filename != name) {
            file->warningMessage += "Warning! The limb name '" + limb->name + "' is being used by '" +
                                    owner->second->filename + "' and '" + name + "' at the same time.\n";
        }
        file->limbs.push_back(std::move(limb));
    }

    Global::limbInfoFile[name] = file;
    // Uses find so that a name nobody marked as loading gets no entry.
    if (auto it = Global::lmi_is_being_loaded.find(name);
        it != Global::lmi_is_being_loaded.end() && it->second)
        it->second = false;
    // The message is logged but kept, so showWarningMessageIfAny can log it once more before
    // clearing it.
    if (!file->warningMessage.empty()) G::log(file->warningMessage);
    Global::CountTimeEnd(name);
    return file;
}

std::shared_ptr<LimbInfoFile> LimbInfoFile::LoadFromCompressedBytes(rt::ByteArray& bytes,
                                                                    const std::string& name) {
    // Tested here as well as in LoadFromBytes, so that a cached file neither starts the timer nor
    // is inflated again.
    if (auto cached = LoadedFiles::loaded(Global::limbInfoFile, name)) return cached;
    Global::CountTimeStart(name);
    // A file the loader read ahead on a worker thread is already inflated.
    auto inflated = DataFileAhead::TakeLimbFile(name, bytes);
    if (!inflated) inflated = DataFile::Inflate(bytes);
    return LoadFromBytes(*inflated, name);
}

// Makes the cache key: with appDir "C:\game", the path "C:\game\lmi\a.lmi" becomes "lmi/a.lmi".
// The prefix is tried with both separators before the backslashes are turned, since it is compared
// with the path as given.
std::string LimbInfoFile::KeyOfPath(const std::string& nativePath, const std::string& appDir) {
    std::string key = nativePath;
    for (const std::string& prefix : {appDir + "/", appDir + "\\"}) {
        auto pos = key.find(prefix);
        if (pos != std::string::npos) key.erase(pos, prefix.size());
    }
    std::replace(key.begin(), key.end(), '\\', '/');
    return key;
}

std::shared_ptr<LimbInfoFile> LimbInfoFile::LoadFromFile(const std::string& nativePath,
                                                         const std::string& appDir) {
    const std::string key = KeyOfPath(nativePath, appDir);
    if (auto cached = LoadedFiles::loaded(Global::limbInfoFile, key)) return cached;
    rt::ByteArray bytes = DataFile::ReadFile(nativePath);
    auto inflated = DataFile::Inflate(bytes);
    return LoadFromBytes(*inflated, key);
}

rt::ByteArray LimbInfoFile::SaveBytes(bool older) const {
    rt::ByteArray payload;
    payload.writeUTF(older ? "limbInfoO" : "limbInfo");
    // Each picture's bytes travel once, in its byte block, and a limb names its pictures by number:
    // the records go out without the bytes and without the limbs' picture lists, which the reader
    // rebuilds from those two anyway.
    payload.writeInt(static_cast<std::int32_t>(limbPics.size()));
    for (const auto& pic : limbPics) {
        std::shared_ptr<LimbPic> bare;
        if (pic) {
            // The bytes are dropped from a copy, so the picture in memory keeps them.
            bare = std::make_shared<LimbPic>(*pic);
            bare->ba = nullptr;
        }
        writeRecord(payload, bare, older);
    }
    // A picture without bytes still writes a block, because the reader expects exactly one per
    // picture.
    for (const auto& pic : limbPics) payload.writeObject(pic ? rt::Value(pic->ba) : rt::Value::null());
    payload.writeInt(static_cast<std::int32_t>(limbs.size()));
    for (const auto& limb : limbs) {
        std::shared_ptr<Limb> bare;
        if (limb) {
            bare = std::make_shared<Limb>(*limb);
            // Only limbPicIndex carries the limb's pictures into the file. After pictures or limbs
            // have been edited, UpdateLimbPicsIndices has to run before saving, or old numbers are
            // written.
            bare->limbPic.clear();
        }
        writeRecord(payload, bare, older);
    }
    return DataFile::Wrap(std::move(payload));
}

// Adds a new picture even if the path is already there; the first picture with exactly this path
// then becomes its bmRef.
std::shared_ptr<LimbPic> LimbInfoFile::AddPicturePath(const std::string& path) {
    std::shared_ptr<LimbPic> match;
    for (const auto& p : limbPics) {
        if (p && p->filename == path) {
            match = p;
            break;
        }
    }
    auto pic = std::make_shared<LimbPic>(path);
    if (match) {
        pic->bmRef = match;
        pic->bmRefIndex = match->index;
    }
    limbPics.push_back(pic);
    return pic;
}

// Unlike AddPicturePath, returns the existing picture if the path matches without regard to ASCII
// case: "Arm.PNG" finds "arm.png".
std::shared_ptr<LimbPic> LimbInfoFile::AddPicturePathWontDup(const std::string& path) {
    auto upper = [](std::string s) {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which bytes of non-ASCII names can have.
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string u = upper(path);
    for (const auto& p : limbPics)
        if (p && upper(p->filename) == u) return p;
    auto pic = std::make_shared<LimbPic>(path);
    limbPics.push_back(pic);
    return pic;
}

void LimbInfoFile::showWarningMessageIfAny() {
    if (warningMessage.empty()) return;
    G::log(warningMessage);
    warningMessage.clear();
}

// An in-place quicksort over the inclusive range left..right. Empty places count as an empty name
// and sort to the front; equal names may change their order.
void LimbInfoFile::SortOnFilename(std::vector<std::shared_ptr<LimbPic>>& list, std::int32_t left,
                                  std::int32_t right) {
    if (left < 0 || right >= static_cast<std::int32_t>(list.size()) || left >= right) return;
    auto nameAt = [&](std::int32_t i) -> const std::string& {
        static const std::string none;
        return list[static_cast<std::size_t>(i)] ? list[static_cast<std::size_t>(i)]->filename : none;
    };
    // The middle is rounded up: 0 and 3 give 2. Adding as double avoids integer overflow.
    const std::int32_t mid = static_cast<std::int32_t>((static_cast<double>(left) + right) * 0.5 + 0.5);
    const std::string pivot = nameAt(mid);
    std::int32_t i = left;
    std::int32_t j = right;
    while (i <= j) {
        while (nameAt(i) < pivot) ++i;
        while (pivot < nameAt(j)) --j;
        if (i <= j) {
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
            ++i;
            --j;
        }
    }
    // At this point i has passed j, names up to j are not above the pivot and names from i on are
    // not below it, so the two parts can be sorted separately.
    if (left < j) SortOnFilename(list, left, j);
    if (i < right) SortOnFilename(list, i, right);
}

void LimbInfoFile::SortLimbPicsAccordingToFilename() {
    // Sorting moves the pictures but not their numbers, so UpdateLimbPicsIndices must follow
    // before index, refIndex or limbPicIndex is used.
    SortOnFilename(limbPics, 0, static_cast<std::int32_t>(limbPics.size()) - 1);
}

void LimbInfoFile::UpdateLimbPicsIndices() {
    // All pictures are numbered first, because the loops below copy these numbers into references
    // and limbs.
    for (std::size_t i = 0; i < limbPics.size(); ++i)
        if (limbPics[i]) limbPics[i]->index = static_cast<std::int32_t>(i);
    for (const auto& p : limbPics)
        if (p)
            if (auto r = p->ref.lock()) p->refIndex = r->index;
    for (const auto& p : limbPics) {
        if (!p) continue;
        // A picture with a live bmRef also takes over its r0 and r. One whose source is gone keeps
        // its old number and values.
        if (auto b = p->bmRef.lock()) {
            p->bmRefIndex = b->index;
            p->r0 = b->r0;
            p->r = b->r;
        }
    }
    for (const auto& limb : limbs) {
        if (!limb) continue;
        if (limb->limbPicIndex.size() < limb->limbPic.size()) limb->limbPicIndex.resize(limb->limbPic.size());
        for (std::size_t k = 0; k < limb->limbPic.size(); ++k)
            limb->limbPicIndex[k] = limb->limbPic[k] ? rt::Value(limb->limbPic[k]->index) : rt::Value::null();
    }
}

// Does nothing when the picture has no reference or the referenced picture no longer exists.
void LimbInfoFile::CopyJointsIfRef(LimbPic& pic) {
    auto r = pic.ref.lock();
    if (!r) return;
    pic.j = r->j;  // values: the two pictures share no joint object
}

}  // namespace Data
