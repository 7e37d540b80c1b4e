// Limb pictures decoded into Global::bitmapData as soon as their limb-picture file has been read.
// The renderers take every picture from that table: a picture without an entry (or with a null one)
// is still on its way, and a frame that needs it waits for it rather than being cached without it.
#include <algorithm>
#include <cmath>
#include <exception>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"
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
    for (const auto& pic : file.limbPics) {
        // Pictures that neither carry nor share bytes are never shown; the renderers do not wait for them.
        if (!pic || (!pic->embeded && pic->bmRefIndex == -1)) continue;
        if (auto it = bitmapData.find(pic->filename); it != bitmapData.end() && it->second) continue;
        std::shared_ptr<rt::BitmapData> bmp;
        std::string why;
        if (auto bytes = bytesOf(*pic)) {
            try {
                bmp = rt::Png::decode(bytes->data());
            } catch (const std::exception& e) {
                why = e.what();
            }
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
