// The pack's sprite files take the fast record reader, and it gives the records the general reader
// gives: the same encoding when written again (members, numbers bit for bit, and which records are
// shared).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory_resource>
#include <string>

#include "Data/AMF_util.h"
#include "Data/DataFile.h"
#include "Data/PtWithName.h"
#include "Data/Spt.h"
#include "rt/value/Record.h"
#include "rt/value/RecordFastReader.h"

namespace {

namespace fs = std::filesystem;
using namespace Data;

TEST(SpriteFastRead, PackFilesReadAsTheGeneralReaderReadsThem) {
    const fs::path folder = fs::path(TOLLVANE_BINARY_DIR) / "content" / "spt_data";
    ASSERT_TRUE(fs::exists(folder)) << "no built pack in " << folder;
    Spt::RegisterRequiredClasses();
    AMF_util::RegisterClassAlias<Spt>();
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".spt" && ext != ".spt0") continue;
        rt::ByteArray file = DataFile::ReadFile(entry.path());
        auto inflated = DataFile::Inflate(file);
        if (inflated->readUTF() != "Spt") continue;
        auto record = inflated->readByteArrayInPlace();
        ASSERT_TRUE(record) << entry.path();
        auto fast = rt::decodeRecordFast<Spt, PtWithName>(*record);
        ASSERT_TRUE(fast) << entry.path() << " left the fast reader";
        auto general = AMF_util::AMFbytesToObject<Spt>(*record).as<Spt>();
        ASSERT_TRUE(general) << entry.path();
        EXPECT_EQ(rt::encodeRecord(*fast)->data(), rt::encodeRecord(*general)->data()) << entry.path();
        ++compared;
    }
    EXPECT_GT(compared, 10);
}

// A frame of a pack sprite keeps its per-slot lists (placed with the sprite's records) when the
// sprite and every other record of its file are gone, and they can still change.
TEST(SpriteFastRead, AFrameKeepsItsSlotListsWhenTheRestOfItsFileIsGone) {
    const fs::path folder = fs::path(TOLLVANE_BINARY_DIR) / "content" / "spt_data";
    fs::path largest;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".spt" &&
            (largest.empty() || entry.file_size() > fs::file_size(largest)))
            largest = entry.path();
    ASSERT_FALSE(largest.empty()) << "no built pack in " << folder;
    Spt::RegisterRequiredClasses();
    AMF_util::RegisterClassAlias<Spt>();
    rt::ByteArray file = DataFile::ReadFile(largest);
    auto inflated = DataFile::Inflate(file);
    ASSERT_EQ(inflated->readUTF(), "Spt");
    auto record = inflated->readByteArrayInPlace();
    ASSERT_TRUE(record);
    auto general = AMF_util::AMFbytesToObject<Spt>(*record).as<Spt>();
    ASSERT_TRUE(general);
    std::shared_ptr<Frame> kept;
    {
        auto fast = rt::decodeRecordFast<Spt, PtWithName>(*record);
        ASSERT_TRUE(fast);
        ASSERT_GT(fast->frame.size(), 10u);
        kept = fast->frame[fast->frame.size() / 2];
    }
    ASSERT_TRUE(kept);
    const Frame& same = *general->frame[general->frame.size() / 2];
    EXPECT_EQ(rt::encodeRecord(*kept)->data(), rt::encodeRecord(same)->data());
    ASSERT_FALSE(kept->limbPose.empty());
    EXPECT_NE(kept->limbPose.get_allocator().resource(), std::pmr::get_default_resource());
    // Replacing and adding entries after the file is gone.
    kept->limbPose[0] = std::make_shared<LimbPose>(*kept->limbPose.back());
    kept->limbPose.push_back(nullptr);
    EXPECT_EQ(kept->limbPose.size(), same.limbPose.size() + 1);
    ASSERT_TRUE(kept->lmat);
    kept->lmat->resize(kept->lmat->size() * 4);
    EXPECT_FALSE(kept->lmat->back());
}

}  // namespace
