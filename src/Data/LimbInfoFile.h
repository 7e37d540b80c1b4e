#pragma once
// A limb-picture file (.lmi): the pictures of one set of body parts and the limbs that group them.
// Reading a file registers its limbs by name in Global::limb and hands the embedded picture bytes
// to the picture loader; the file itself is kept in Global::limbInfoFile under its key.
//
// Sources: LimbInfoFile.cpp (readers, editing operations), LimbInfoFile_load.cpp (download slots).
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Limb.h"
#include "Data/LimbPic.h"
#include "rt/system/Event.h"
#include "rt/value/ByteArray.h"

namespace Data {

class LimbInfoFile {
  public:
    LimbInfoFile() = default;

    std::vector<std::shared_ptr<Limb>> limbs;
    std::vector<std::shared_ptr<LimbPic>> limbPics;  // a picture's position is its number
    std::string warningMessage;
    std::string filename;  // the key the file was read under

    // Readers. A wrong tag throws rt::DataError("Invalid lmi file."); damaged bytes throw too.
    static std::shared_ptr<LimbInfoFile> LoadFromBytes(rt::ByteArray& bytes, const std::string& name);
    static std::shared_ptr<LimbInfoFile> LoadFromCompressedBytes(rt::ByteArray& bytes,
                                                                 const std::string& name);
    // Reads a local file; its key is its path relative to appDir, written with forward slashes.
    static std::shared_ptr<LimbInfoFile> LoadFromFile(const std::string& nativePath,
                                                      const std::string& appDir);
    // The key of a native path under appDir.
    static std::string KeyOfPath(const std::string& nativePath, const std::string& appDir);

    // The stored bytes of a file of the current ("limbInfo") or older ("limbInfoO") generation,
    // positioned at their start. Picture numbers are written as they stand; a picture's bytes go in
    // its byte block only, and a limb names its pictures by number only (limbPicIndex).
    rt::ByteArray SaveBytes(bool older = false) const;

    // Editing operations.
    std::shared_ptr<LimbPic> AddPicturePath(const std::string& path);
    std::shared_ptr<LimbPic> AddPicturePathWontDup(const std::string& path);
    void showWarningMessageIfAny();
    void SortOnFilename(std::vector<std::shared_ptr<LimbPic>>& list, std::int32_t left, std::int32_t right);
    void SortLimbPicsAccordingToFilename();
    void UpdateLimbPicsIndices();
    void CopyJointsIfRef(LimbPic& pic);

    // Download slots 1..9: the key being fetched on each, or none while the slot is free.
    static constexpr int kSlots = 9;
    static std::array<std::optional<std::string>, kSlots + 1> loadingURLs;  // index 0 unused
    static std::optional<std::string>& loadingURL(int slot) { return loadingURLs.at(slot); }
    static void LoadFromURL(int slot, const std::string& url);
    static void LoadFromURL1(const std::string& url) { LoadFromURL(1, url); }
    static void LoadFromURL2(const std::string& url) { LoadFromURL(2, url); }
    static void LoadFromURL3(const std::string& url) { LoadFromURL(3, url); }
    static void LoadFromURL4(const std::string& url) { LoadFromURL(4, url); }
    static void LoadFromURL5(const std::string& url) { LoadFromURL(5, url); }
    static void LoadFromURL6(const std::string& url) { LoadFromURL(6, url); }
    static void LoadFromURL7(const std::string& url) { LoadFromURL(7, url); }
    static void LoadFromURL8(const std::string& url) { LoadFromURL(8, url); }
    static void LoadFromURL9(const std::string& url) { LoadFromURL(9, url); }
    static void SetLoadTime(const std::string& url);
    static void CountFileError(const std::string& url);
    static void LoadCompleteHandler(int slot, rt::Event& event);
    static void ProgressHandler(int slot, rt::Event& event);
    static void ioErrorHandler(int slot, rt::Event& event);
    static void securityErrorHandler(int slot, rt::Event& event);
};

}  // namespace Data
