/*
 * Collects the parts of one share, where a repeated call replaces the earlier value, and launch
 * writes them out as one log line.
 */
#include "rt/device/ShareSheet.h"

#include "rt/device/DeviceLog.h"
#include "rt/device/Sharing.h"
#include "rt/display/BitmapData.h"

namespace rt {

bool ShareSheet::setMessage(const std::string& message) {
    message_ = message;
    return true;
}

bool ShareSheet::addLink(const std::string& link) {
    link_ = link;
    return true;
}

bool ShareSheet::addImage(std::shared_ptr<BitmapData> picture) {
    if (!picture) return false;
    picture_ = std::move(picture);
    return true;
}

void ShareSheet::launch() {
    // The picture is saved while the arguments are built, before the line is appended.
    DeviceLog::append(Sharing::fileName(),
                      {"share", service_, message_, link_, Sharing::savePicture(picture_.get())});
}

}  // namespace rt
