#pragma once
// Reading the stage file and the limb-picture files of a battle load ahead, on the runtime's worker
// pool, as SptReadAhead does for the sprite files. The battle loader reads the stage file on its
// second frame and one limb-picture file per frame after the sprites; inflating them (and decoding
// the stage file, which touches no game table) is most of that work, so workers do it while the
// frames go on. The loader's steps, their order and their results stay as they are: what was read
// ahead is used only when it was read from exactly the bytes the loader reads, and a file whose
// reading ahead failed is read again by the loader itself, which meets the failure where it did.
// On a single core nothing is read ahead.
#include <cstddef>
#include <memory>
#include <string>

namespace rt {
class ByteArray;
}

namespace Data {

class BgInfoFile;
class EmbeddedFile;

class DataFileAhead {
  public:
    // Starts reading the embedded copy of the stage file at path (inflated and decoded), or of a
    // limb-picture file (inflated), unless it is already being read (main thread).
    static void AddStageFile(const std::string& path, const EmbeddedFile& file);
    static void AddLimbFile(const std::string& path, const EmbeddedFile& file);
    // What was read ahead for path from exactly bytes (waiting for the worker if it is busy with it);
    // null when the file was not read ahead, not begun yet, read from other bytes or failed.
    static std::shared_ptr<BgInfoFile> TakeStageFile(const std::string& path, const rt::ByteArray& bytes);
    static std::shared_ptr<rt::ByteArray> TakeLimbFile(const std::string& path, const rt::ByteArray& bytes);
    // Drops whatever was read ahead and not taken (a file a worker is reading is freed once it is
    // done). Each load starts with it, and a load that stops ends with it.
    static void Clear();
    // The number of files read ahead and not yet taken or dropped.
    static std::size_t Count();
};

}  // namespace Data
