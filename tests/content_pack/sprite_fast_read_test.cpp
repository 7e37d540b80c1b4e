// The pack's sprite files take the fast record reader, and it gives the records the general reader
// gives: the same encoding when written again (members, numbers bit for bit, and which records are
// shared).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Data/AMF_util.h"
#include "Data/DataFile.h"
#include "Data/PtWithName.h"
#include "Data/Spt.h"
#include "Data/SptFastRead.h"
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

}  // namespace
