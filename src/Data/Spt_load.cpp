// The five loader slots of Spt: fetching sprite files by relative path, registering the sprite on
// completion, and recording failures so that the loading machine starts the file again.
#include "Data/DownloadSlots.h"
#include "Data/Global.h"
#include "Data/Spt.h"

namespace Data {

namespace {

DownloadSlots& slots() {
    static DownloadSlots s{{.what = "Sprite file",
                            .startLine = "LoadFromURL:",
                            .cacheBusting = true,
                            .table = DownloadSlots::TableOf(Global::spt),
                            .read =
                                [](rt::ByteArray& inflated, const std::string& name) {
                                    Spt::RegisterRequiredClasses();
                                    Spt::LoadFromBytes(inflated, name);
                                }},
                           std::span(Spt::loadingURLs).subspan(1)};
    return s;
}

}  // namespace

void Spt::LoadFromURL(int slot, const std::string& name) {
    slots().start(slot, name);
}
void Spt::SetLoadTime(const std::string& name) {
    slots().SetLoadTime(name);
}
void Spt::CountFileError(const std::string& name) {
    slots().CountFileError(name);
}
void Spt::LoadCompleteHandler(int slot, rt::Event& event) {
    slots().complete(slot, event);
}
void Spt::ProgressHandler(int slot, rt::Event& event) {
    slots().progress(slot, event);
}
void Spt::ioErrorHandler(int slot, rt::Event& event) {
    slots().failed(slot, event);
}
void Spt::securityErrorHandler(int slot, rt::Event& event) {
    slots().failed(slot, event);
}

}  // namespace Data
