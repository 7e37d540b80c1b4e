#pragma once
// A duel on a stage of the generated content pack: two heroes in one world, stepped tick by tick
// with the parts of the world tick that a fight between two characters needs (the clock and the
// regeneration phase, every depth-list object's own tick from the last to the first, the effects'
// tick, the contact pairs and hit application). Until the world tick itself exists the duel and
// replay tests drive battles through this.
#include <algorithm>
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
#include "Game/ObjE.h"
#include "Game/ObjH.h"
#include "Game/World.h"
#include "Game/WorldHash.h"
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
    int mpRecover = 0;

    // Two heroes facing each other 600 apart in the middle of the stage's depth band; con -1 is
    // computer control, 0 a player's.
    Duel(const std::shared_ptr<Data::Bg>& stage, const std::string& heroA, const std::string& heroB,
         int conA = -1, int conB = -1) {
        world.bg = stage;
        world.left = 0;
        world.right = stage && stage->w > 0 ? stage->w : 4000;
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
        world.clock += 1;
        // The regeneration phase is a class-wide value; each duel keeps its own, so two duels can
        // take turns in one process.
        mpRecover = (mpRecover + 1) % 3;
        ObjH::mp_recover = mpRecover;
        ObjH::wobj = &world.obj;
        ObjH::wobjZ = &world.objZ;
        for (int k = static_cast<int>(world.objZ.size()) - 1; k >= 0; --k) {
            if (k >= static_cast<int>(world.objZ.size())) continue;
            world.objZ[static_cast<std::size_t>(k)]->Run();
        }
        for (int k = static_cast<int>(world.objT.size()) - 1; k >= 0; --k) {
            if (k >= static_cast<int>(world.objT.size())) continue;
            Obj* e = world.objT[static_cast<std::size_t>(k)];
            e->Run();
            if (e->deleted) world.objT.erase(world.objT.begin() + k);
        }
        contacts();
    }

    // The contact pairs over overlapping bounding boxes (the later object first), then hit
    // application from the last object.
    void contacts() {
        auto& obj = world.obj;
        for (int r1 = static_cast<int>(obj.size()) - 1; r1 >= 1; --r1) {
            if (r1 >= static_cast<int>(obj.size())) continue;
            Obj& o1 = *obj[static_cast<std::size_t>(r1)];
            if (o1.hp == 0) continue;
            for (int r2 = r1 - 1; r2 >= 0; --r2) {
                Obj& o2 = *obj[static_cast<std::size_t>(r2)];
                if (o2.hp == 0) continue;
                if (o1.b < o2.bx2 && o2.b < o1.bx2 && o1.by1 < o2.by2 && o2.by1 < o1.by2 && o1.bz1 < o2.bz2 &&
                    o2.bz1 < o1.bz2)
                    world.Interact(o1, o2);
            }
        }
        for (int k = static_cast<int>(obj.size()) - 1; k >= 0; --k) {
            if (k >= static_cast<int>(obj.size())) continue;
            Obj& o = *obj[static_cast<std::size_t>(k)];
            if (o.aList.empty()) continue;
            world.ImplementAttack(o);
            o.aList.clear();
        }
    }

    // A player's keys for the coming tick, as the world feeds them: letters typed in it (as seen
    // facing right) and the direction and action keys held from now on.
    void feed(ObjH& h, const std::string& letters, int held) {
        const int clock = world.clock + 1;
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
