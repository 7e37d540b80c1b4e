#pragma once
// Shared set-up of the effect tests: effect sprites built in code (frames only) or read from the
// generated content pack (frames with their pictures), and the world tick's two effect loops.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Data/DataFile.h"
#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"
#include "Data/Spt.h"
#include "Game/effects/ObjE.h"
#include "Game/world/World.h"
#include "battle_objects/BattleFixture.h"
#include "support/LoadedData.h"

namespace battle_effects {

using namespace Game;
using Data::Frame;
using Data::Spt;

// The world tick's effect steps, until the tick itself exists: every object of the depth list from
// the last to the first, then every effect of the effect list from the last to the first, an
// effect that ended being taken out of the effect list after its run.
inline void runEffects(World& w) {
    w.clock += 1;
    for (std::size_t r = w.objZ.size(); r-- > 0;)
        if (r < w.objZ.size()) w.objZ[r]->Run();
    for (std::size_t r = w.objT.size(); r-- > 0;) {
        Obj* e = w.objT[r];
        e->Run();
        if (e->deleted) w.objT.erase(w.objT.begin() + static_cast<std::ptrdiff_t>(r));
    }
}

// A frame of an effect sprite built in code.
struct FrameSpec {
    int duration = 0;
    bool last = false;
    double vy = 0;
    int footY = 0;
};

// An effect sprite of the given frames, registered as the world's effect sprite ("global").
inline std::shared_ptr<Spt> effectSprite(std::initializer_list<FrameSpec> frames,
                                         const std::string& name = "fx") {
    auto spt = std::make_shared<Spt>();
    spt->type = Spt::EFFECT;
    spt->id = "global";
    spt->name = name;
    for (const FrameSpec& s : frames) {
        auto f = std::make_shared<Frame>();
        f->index = static_cast<int>(spt->frame.size());
        f->duration = s.duration;
        f->last = s.last;
        f->vy = s.vy;
        f->footY = s.footY;
        spt->frame.push_back(f);
    }
    Data::Global::sptHash["global"] = spt;
    return spt;
}

class EffectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        battle_objects::resetStatics();
        testsupport::resetLoadedData();
    }
    void TearDown() override {
        testsupport::resetLoadedData();
        battle_objects::resetStatics();
    }
    World world;
};

// The content pack's effect sprite with its pictures decoded, registered as "global".
class PackEffectTest : public EffectTest {
  protected:
    void SetUp() override {
        EffectTest::SetUp();
        namespace fs = std::filesystem;
        const fs::path pack = fs::path(TOLLVANE_BINARY_DIR) / "content";
        ASSERT_TRUE(fs::exists(pack / Data::GameContent::sptPath("global"))) << "build the content pack";
        resetPictures();
        rt::ByteArray global = Data::DataFile::ReadFile(pack / Data::GameContent::kGlobalDatPath);
        Data::Global::LoadGlobalDatFromCompressedBytes(global);
        Spt::InitStaticData();
        Spt::RegisterRequiredClasses();
        const std::string rel = Data::GameContent::sptPath("global");
        rt::ByteArray bytes = Data::DataFile::ReadFile(pack / rel);
        spt = Spt::LoadFromCompressedBytes(bytes, "global");
        ASSERT_TRUE(spt);
        for (const std::string& lmi : spt->lmiFiles) {
            auto file = Data::LimbInfoFile::LoadFromFile((pack / lmi).string(), pack.string());
            ASSERT_TRUE(file) << lmi;
            Data::Global::DecodeLimbPictures(*file);
        }
        spt->MatchSpriteLimb();
        Data::Global::sptHash["global"] = spt;
        world.sclX = world.sclY = 0;
        world.sclX2 = 480;
        world.sclY2 = 320;
        world.scale = 1;
    }
    void TearDown() override {
        resetPictures();
        World::dustF = 0;
        World::skipEff = 0;
        EffectTest::TearDown();
    }
    static void resetPictures() {
        Data::Global::bitmapData.clear();
        Data::Global::bmp_need_halved.clear();
        Data::G::pic_r = 1;
        Data::G::ren_r = 1;
        Data::G::bm.clear();
        Data::G::bm_i = 0;
    }

    // The first frame of the pack's effect action of that name.
    int firstFrame(const std::string& action) const {
        for (const auto& a : spt->action)
            if (a && a->name == action) return a->frameIndex;
        ADD_FAILURE() << "no effect action " << action;
        return 0;
    }

    std::shared_ptr<Spt> spt;
};

}  // namespace battle_effects
