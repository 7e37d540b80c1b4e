/*
 * Records a share as a log line plus an optional PNG: savePicture runs first, and the name it
 * returns, or an empty string, becomes the line's last field.
 */
#include "rt/device/Sharing.h"

#include <filesystem>

#include "rt/device/DeviceLog.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"
#include "rt/storage/Paths.h"
#include "rt/system/Log.h"

namespace rt {

std::string Sharing::savePicture(const BitmapData* picture) {
    namespace fs = std::filesystem;
    if (!picture || picture->disposed()) return "";
    fs::path dir = Paths::dataDir();
    std::error_code ec;
    fs::create_directories(dir, ec);
    // With share-1.png and share-2.png present, n reaches 3 and the picture becomes share-3.png. A
    // failed write ends the search without trying higher numbers.
    for (int n = 1; n < 1'000'000; ++n) {
        std::string name = "share-" + std::to_string(n) + ".png";
        if (fs::exists(dir / name, ec)) continue;
        if (Png::writeFile(*picture, (dir / name).string())) return name;
        trace("Sharing: cannot write " + (dir / name).string());
        return "";
    }
    return "";
}

void Sharing::shareGeneric(const std::string& subject, const std::string& message, bool isHtml,
                           const BitmapData* picture, double, double) {
    DeviceLog::append(fileName(), {"generic", subject, message, isHtml ? "1" : "0", savePicture(picture)});
}

}  // namespace rt
