// The nine download slots of LimbInfoFile: fetching limb-picture files by relative path.
#include "Data/DownloadSlots.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"

namespace Data {

std::array<std::optional<std::string>, LimbInfoFile::kSlots + 1> LimbInfoFile::loadingURLs;

namespace {

DownloadSlots& slots() {
    static DownloadSlots s{
        {.what = "Limb-picture file",
         .startLine = "Lmi-LoadFromURL:",
         .cacheBusting = true,
         .table = DownloadSlots::TableOf(Global::limbInfoFile),
         // The pictures are decoded as the file arrives, so frames that need them can finish.
         .read =
             [](rt::ByteArray& inflated, const std::string& url) {
                 Global::DecodeLimbPictures(*LimbInfoFile::LoadFromBytes(inflated, url));
             }},
        std::span(LimbInfoFile::loadingURLs).subspan(1)};
    return s;
}

}  // namespace

void LimbInfoFile::LoadFromURL(int slot, const std::string& url) {
    slots().start(slot, url);
}
void LimbInfoFile::SetLoadTime(const std::string& url) {
    slots().SetLoadTime(url);
}
void LimbInfoFile::CountFileError(const std::string& url) {
    slots().CountFileError(url);
}
void LimbInfoFile::LoadCompleteHandler(int slot, rt::Event& event) {
    slots().complete(slot, event);
}
void LimbInfoFile::ProgressHandler(int slot, rt::Event& event) {
    slots().progress(slot, event);
}
void LimbInfoFile::ioErrorHandler(int slot, rt::Event& event) {
    slots().failed(slot, event);
}
void LimbInfoFile::securityErrorHandler(int slot, rt::Event& event) {
    slots().failed(slot, event);
}

}  // namespace Data
