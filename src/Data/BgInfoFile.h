#pragma once
// The stage file (.bgi): every stage of the game. Reading it registers each stage by id in
// Global::bg, fills defaults older data leaves open, and rebuilds obstacles and layer groups.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Bg.h"
#include "rt/system/Event.h"
#include "rt/value/ByteArray.h"

namespace Data {

class BgInfoFile {
  public:
    static constexpr const char* kAlias = "Data.BgInfoFile";

    std::vector<std::shared_ptr<Bg>> bg;

    template <class V>
    void visit(V& v) {
        v("bg", bg);
    }

    // Readers. A wrong tag throws rt::DataError("Invalid Bg file."); damaged bytes throw too.
    static std::shared_ptr<BgInfoFile> LoadFromBytes(rt::ByteArray& bytes,
                                                     const std::optional<std::string>& name);
    static std::shared_ptr<BgInfoFile> LoadFromCompressedBytes(rt::ByteArray& bytes,
                                                               const std::optional<std::string>& name);
    static std::shared_ptr<BgInfoFile> LoadFromFile(const std::string& nativePath, const std::string& appDir);
    // The two halves of LoadFromBytes: decoding the inflated bytes touches no game table (a worker
    // thread may do it) and throws as LoadFromBytes does; linking registers the decoded file under
    // name and enters its stages (main thread).
    static std::shared_ptr<BgInfoFile> DecodeFromBytes(rt::ByteArray& bytes);
    static std::shared_ptr<BgInfoFile> Link(const std::shared_ptr<BgInfoFile>& file,
                                            const std::optional<std::string>& name);
    // The stored bytes of a file of the current ("Bg") or older ("BgO") generation, positioned at
    // their start.
    static rt::ByteArray SaveBytes(const std::shared_ptr<BgInfoFile>& file, bool older = false);

    // One download slot; the key in flight, or none.
    static std::optional<std::string> loadingURL;
    static void LoadFromURL(const std::string& url);
    static void LoadCompleteHandler(rt::Event& event);

    static void RegisterRequiredClasses();
    // Fills what older data leaves open, checks every stage and enters the sound ones in Global::bg
    // by id. A stage that fails a check is reported to the debug log and dropped from the file; the
    // others load.
    static void EnterStages(BgInfoFile& file);
    static void ReGenObs(BgInfoFile* file);
    static void ReallocateLayersToGroup(BgInfoFile* file);

    void ClearObs();
    void ClearItemObj();
    void ClearGroupLayers();
    void ClearBm();
};

}  // namespace Data
