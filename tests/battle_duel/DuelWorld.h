#pragma once
// A duel on a stage of the generated content pack: two heroes in one world, stepped tick by tick by
// the world's own tick. Each duel keeps its own copy of the tick's class-wide counters (phase and
// regeneration cycles), so that two duels can take turns in one process.
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Data/BgInfoFile.h"
#include "Data/DataFile.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/effects/ObjE.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "Game/world/WorldHash.h"
#include "support/LoadedData.h"

namespace battle_duel {

namespace fs = std::filesystem;
using Data::Global;
using Game::Obj;
using Game::ObjH;
using Game::World;

inline const fs::path kPack = fs::path(TOLLVANE_BINARY_DIR) / "content";

// Loads the pack's global data, the sprites the duel uses (registered by id as a battle's loader
// does) and the first stage.
inline std::shared_ptr<Data::Bg> loadPack(const std::vector<std::string>& spriteIds) {
    testsupport::resetLoadedData();
    rt::ByteArray global = Data::DataFile::ReadFile(kPack / Data::GameContent::kGlobalDatPath);
    Global::LoadGlobalDatFromCompressedBytes(global);
    Data::Spt::RegisterRequiredClasses();
    for (const std::string& id : spriteIds) {
        const std::string rel = Data::GameContent::sptPath(id);
        rt::ByteArray bytes = Data::DataFile::ReadFile(kPack / rel);
        Global::sptHash[id] = Data::Spt::LoadFromCompressedBytes(bytes, rel);
    }
    Data::BgInfoFile::RegisterRequiredClasses();
    rt::ByteArray stage = Data::DataFile::ReadFile(kPack / "bgi_data/bg0.bgi");
    auto file = Data::BgInfoFile::LoadFromCompressedBytes(stage, std::string("bg0.bgi"));
    return file && !file->bg.empty() ? file->bg.front() : nullptr;
}

// Seeds the pre-drawn random table as the match set-up does.
inline void seedTable(int seed) {
    Global::randomseed1 = seed;
    Global::randomseed2 = seed ^ 0x5a5a;
    Global::GenerateRandomNumbers();
    Global::rp = 0;
}

struct Duel {
    World world;
    ObjH* a = nullptr;
    ObjH* b = nullptr;
    // The class-wide counters of this duel's tick: dig24, dig12, dig6, dig, hp_recover, mp_recover.
    std::array<int, 6> counters{};

    // Two heroes facing each other 600 apart in the middle of the stage's depth band; con -1 is
    // computer control, 0 a player's.
    Duel(const std::shared_ptr<Data::Bg>& stage, const std::string& heroA, const std::string& heroB,
         int conA = -1, int conB = -1) {
        world.bg = stage;
        world.left = 0;
        world.right = stage && stage->w > 0 ? stage->w : 4000;
        world.topy2 = stage ? stage->topY2 : 0;
        world.boty2 = stage ? stage->botY2 : 1600;
        world.bgh2 = stage ? 2 * stage->h : 0;
        world.sclX = 0;
        world.sclX2 = 960;
        const int z = stage ? (stage->topY + stage->botY) / 2 : 400;
        const int mid = world.right / 2;
        // Object ids continue from world to world for as long as the program runs; each duel numbers
        // its objects as a fresh run does, so two duels can be compared.
        World::nextObjID = 1;
        a = world.CreateObjH(heroA, 1, conA, conA, mid - 300, z, 0, heroA);
        b = world.CreateObjH(heroB, 2, conB, conB, mid + 300, z, 1, heroB);
        for (ObjH* h : {a, b}) {
            if (!h) continue;
            h->y = h->landY - h->foot;
            h->facingb4 = h->facing;
        }
        ObjH::wobj = &world.obj;
        ObjH::wobjZ = &world.objZ;
    }
    ~Duel() {
        if (ObjH::wobj == &world.obj) ObjH::wobj = nullptr;
        if (ObjH::wobjZ == &world.objZ) ObjH::wobjZ = nullptr;
    }

    // One battle tick.
    void tick() {
        const std::array<int*, 6> shared = {&World::dig24, &World::dig12,     &World::dig6,
                                            &World::dig,   &ObjH::hp_recover, &ObjH::mp_recover};
        for (std::size_t k = 0; k < shared.size(); ++k) *shared[k] = counters[k];
        world.Run();
        for (std::size_t k = 0; k < shared.size(); ++k) counters[k] = *shared[k];
    }

    // A player's keys for the coming tick (the world's clock until the tick ends), as the world feeds them:
    // letters typed in it (as seen facing right) and the direction and action keys held from now on.
    void feed(ObjH& h, const std::string& letters, int held) {
        const int clock = world.clock;
        if (!letters.empty()) {
            const std::size_t n = letters.size();
            std::string mirrored = letters;
            for (char& c : mirrored) c = c == 'l' ? 'r' : c == 'r' ? 'l' : c;
            h.keyS_r = (h.keyS_r + letters).substr(n);
            h.keyS_l = (h.keyS_l + mirrored).substr(n);
            for (std::size_t k = 0; k < n; ++k) {
                std::rotate(h.keyL.begin(), h.keyL.begin() + 1, h.keyL.end());
                h.keyL[9] = clock;
            }
            h.keyS_changed = true;
        }
        if (held != h.keyP) {
            h.keyP = held;
            h.keyP_changed = true;
        }
    }

    std::uint64_t hash() const { return Game::WorldHash(world); }
    // A hero is knocked out once its HP is gone.
    bool over() const { return !a || !b || a->hp <= 0 || b->hp <= 0; }
};

}  // namespace battle_duel
