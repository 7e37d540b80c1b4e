// The runtime's memory services: the resident memory it reports follows what the process touches, and
// a collection gives the pages of freed pictures back to the system.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "rt/system/System.h"
#include "support/Sanitizer.h"

namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;

TEST(SystemMemory, ResidentMemoryFollowsWhatIsTouched) {
    const std::uint64_t before = rt::System::privateMemory();
    ASSERT_GT(before, 0u);
    std::vector<char> block(32 * kMiB);
    std::memset(block.data(), 1, block.size());
    EXPECT_GE(rt::System::privateMemory(), before + 30 * kMiB);
}

TEST(SystemMemory, ACollectionReturnsThePagesOfFreedSmallBlocks) {
    if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer's heap holds freed blocks back on purpose";
    // Many small blocks, as a screen's texts and pictures leave behind, freed below one that stays:
    // the allocator keeps their pages until a collection.
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 100000; ++i) {
        blocks.emplace_back(new char[400]);
        std::memset(blocks.back().get(), 1, 400);
    }
    auto stays = std::make_unique<char[]>(400);
    blocks.clear();
    const std::uint64_t held = rt::System::privateMemory();
    rt::System::gc();
    EXPECT_LE(rt::System::privateMemory() + 30 * kMiB, held);
    EXPECT_NE(stays, nullptr);
}

}  // namespace
