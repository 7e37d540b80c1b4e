// Feeds damaged save stores to the profile reader of the start-up. Whatever the file holds, the
// reader must not crash, and the profile it leaves must stay within the tables: progress counters,
// card counts, hero levels and the map's choices in range, no NaN in the level figures.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Data/G_Assets.h"
#include "Data/Global.h"
#include "Data/HeroRecord.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Log.h"

namespace {

std::filesystem::path scratchDir() {
    return std::filesystem::temp_directory_path() / ("tollvane_fuzz_profile_" + std::to_string(::getpid()));
}

std::string dataDir() {
    static const std::string dir = [] {
        auto d = scratchDir();
        std::filesystem::create_directories(d);
        // Each run empties the folder but keeps it; it goes when the fuzzer ends, so runs leave nothing.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchDir(), ec);
        });
        rt::Paths::setDataDir(d.string());
        rt::Log::setSink([](const std::string&) {});
        Data::G_Assets::init();
        return d.string();
    }();
    return dir;
}

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    dataDir();
    rt::SharedObject::resetCache();
    Data::Global::init();
    const std::string file = rt::SharedObject::getLocal("tollvane")->filePath();
    rt::SharedObject::resetCache();
    // Odd first bytes frame the rest with a valid header, so the checks behind the checksum are reached.
    std::vector<std::uint8_t> rest(data + 1, data + size);
    const std::vector<std::uint8_t> bytes = (data[0] & 1) ? rt::SharedObject::wrapPayload(rest) : rest;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    auto store = rt::SharedObject::getLocal("tollvane");
    Data::Global::LoadGameSaveData(store);

    using Data::Global;
    check(Global::act_reached >= 0 && Global::act_reached < 40);
    check(Global::mode_to_choose >= -1 && Global::mode_to_choose < 16);
    check(Global::stage_to_choose >= -1 && Global::stage_to_choose < 64);
    check(Global::cards_num.size() == 20);
    for (int n : Global::cards_num) check(n >= 0);
    check(Global::stages.size() == 40);
    for (const auto& row : Global::stages) {
        check(row.size() == 16);
        for (int p : row) check(p >= 0 && p <= 17);
    }
    check(std::isfinite(Global::lv_adjust) && std::isfinite(Global::lv_last_adjust) &&
          std::isfinite(Global::total_min));
    for (const auto& [id, rec] : Global::pow) check(rec && rec->lv >= 0 && rec->lv < 1000 && rec->c >= 0);
    if (Global::get_card_sequence)
        for (int c : *Global::get_card_sequence) check(c >= 0 && c < 20);
    // Looking at a stage works on what was read.
    const int level = Global::GetStageLevel(Global::act_reached, 1, 0);
    check(level >= 0);

    rt::releaseGraph(store->data);
    Global::so.reset();
    rt::SharedObject::resetCache();
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(file).parent_path(), ec);
    return 0;
}
