// Limb pictures decoded into Global::bitmapData as soon as their limb-picture file has been read.
// The renderers take every picture from that table: a picture without an entry (or with a null one)
// is still on its way, and a frame that needs it waits for it rather than being cached without it.
#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"
#include "rt/display/BitmapData.h"
#include "rt/display/PngDecoding.h"
#include "rt/geom/Matrix.h"
#include "rt/system/Log.h"
#include "rt/system/Quote.h"

namespace Data {

namespace {

// The encoded bytes a picture is shown from: its own when it carries them, else those of the
// picture whose bitmap it shares, else those registered under its name by any file.
std::shared_ptr<rt::ByteArray> bytesOf(const LimbPic& pic) {
    if (pic.ba && pic.embeded) return pic.ba;
    if (auto shared = pic.bmRef.lock(); shared && shared->ba) return shared->ba;
    auto it = Global::pngByteArray.find(pic.filename);
    return it == Global::pngByteArray.end() ? nullptr : it->second;
}

// Pictures marked for reduced decoding are stored at 1 / G::pic_r of their size on screens whose
// picture ratio is 1.1 or more.
std::shared_ptr<rt::BitmapData> reducedIfMarked(const std::string& name,
                                                std::shared_ptr<rt::BitmapData> bmp) {
    if (G::pic_r < 1.1) return bmp;
    const auto& marks = Global::bmp_need_halved;
    if (std::find(marks.begin(), marks.end(), name) == marks.end()) return bmp;
    const int w = std::max(1, static_cast<int>(std::ceil(bmp->width() / G::pic_r)));
    const int h = std::max(1, static_cast<int>(std::ceil(bmp->height() / G::pic_r)));
    auto reduced = std::make_shared<rt::BitmapData>(w, h, true, 0);
    rt::Matrix m;
    m.scale(1 / G::pic_r, 1 / G::pic_r);
    reduced->draw(*bmp, &m, nullptr, rt::BlendMode::Normal, nullptr, true);
    return reduced;
}

}  // namespace

void Global::DecodeLimbPictures(const LimbInfoFile& file) {
    // Pictures that neither carry nor share bytes are never shown; the renderers do not wait for them.
    const auto shown = [](const std::shared_ptr<LimbPic>& pic) {
        return pic && (pic->embeded || pic->bmRefIndex != -1);
    };
    const auto alreadyDecoded = [](const LimbPic& pic) {
        auto it = bitmapData.find(pic.filename);
        return it != bitmapData.end() && it->second;
    };
    // The file's pictures decode side by side on the worker threads; they are then stored one by one
    // in the file's order, exactly as a decode of each in turn would store them.
    std::vector<std::unique_ptr<rt::PngDecoding>> decodings(file.limbPics.size());
    for (std::size_t k = 0; k < file.limbPics.size(); ++k) {
        const auto& pic = file.limbPics[k];
        if (!shown(pic) || alreadyDecoded(*pic)) continue;
        if (auto bytes = bytesOf(*pic))
            decodings[k] =
                std::make_unique<rt::PngDecoding>(bytes, bytes->data().data(), bytes->data().size());
    }
    for (std::size_t k = 0; k < file.limbPics.size(); ++k) {
        const auto& pic = file.limbPics[k];
        if (!shown(pic) || alreadyDecoded(*pic)) continue;  // an earlier picture of the same name
        std::shared_ptr<rt::BitmapData> bmp;
        std::string why;
        if (decodings[k]) {
            bmp = decodings[k]->take(why);
            decodings[k].reset();
        } else {
            why = "the file carries no picture bytes";
        }
        if (!bmp) {
            // The file was the only source of the picture: a transparent stand-in lets the frames
            // that use it finish without that limb instead of waiting for it forever.
            rt::trace("Limb picture " + rt::quoteForMessage(pic->filename) + " of " +
                      rt::quoteForMessage(file.filename) + " cannot be shown: " + why);
            bmp = std::make_shared<rt::BitmapData>(1, 1, true, 0);
        }
        bitmapData[pic->filename] = reducedIfMarked(pic->filename, std::move(bmp));
    }
}

}  // namespace Data
