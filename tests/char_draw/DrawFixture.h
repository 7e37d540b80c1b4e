#pragma once
// Shared set-up of the drawing tests: the content pack's hero and item sprites with their limb
// pictures decoded, a world whose view is the test canvas, a display pool, marker pictures made in
// code, and the pool's placements composed into a picture for golden checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Data/DataFile.h"
#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "battle_objects/BattleFixture.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Shape.h"
#include "support/LoadedData.h"

namespace char_draw {

using namespace Game;
using Data::Frame;
using Data::G;
using Data::Global;
using Data::Spt;

constexpr std::uint32_t kGround = 0xFF203040;

inline std::shared_ptr<rt::BitmapData> canvas(int w, int h) {
    return std::make_shared<rt::BitmapData>(w, h, true, kGround);
}

// Pixels that differ at all between two pictures of one size.
inline int changedPixels(const rt::BitmapData& a, const rt::BitmapData& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.getPixel32(x, y) != b.getPixel32(x, y)) ++n;
    return n;
}

// A picture of one colour with a darker left column, so that its placement and size show.
inline std::shared_ptr<rt::BitmapData> swatch(int w, int h, std::uint32_t argb) {
    auto b = std::make_shared<rt::BitmapData>(w, h, true, argb);
    b->fillRect(rt::Rectangle(0, 0, 2, h), 0xFF000000);
    return b;
}

// An elliptic soft shadow of the usual size.
inline std::shared_ptr<rt::BitmapData> shadowPicture(int w, int h) {
    auto b = std::make_shared<rt::BitmapData>(w, h, true, 0);
    rt::Shape s;
    s.graphics().beginFill(0x000000, 0.5);
    s.graphics().drawEllipse(0, 0, w, h);
    s.graphics().endFill();
    b->draw(s);
    return b;
}

class DrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        battle_objects::resetStatics();
        testsupport::resetLoadedData();
        resetDrawing();
        namespace fs = std::filesystem;
        pack = fs::path(TOLLVANE_BINARY_DIR) / "content";
        ASSERT_TRUE(fs::exists(pack / Data::GameContent::sptPath("item"))) << "build the content pack";
        rt::ByteArray global = Data::DataFile::ReadFile(pack / Data::GameContent::kGlobalDatPath);
        Global::LoadGlobalDatFromCompressedBytes(global);
        Spt::InitStaticData();
        Spt::RegisterRequiredClasses();
        hero = load(Data::GameContent::heroId(1));
        item = load("item");
        Global::sptHash["item"] = item;
        world.sclX = world.sclY = 0;
        world.sclX2 = 480;
        world.sclY2 = 320;
        world.scale = 1;
        Global::shadowBm = shadowPicture(62, 22);
        Global::shadowBmH = shadowPicture(31, 11);
        Global::shadowBmB = shadowPicture(40, 16);
        Global::shadowBmBH = shadowPicture(20, 8);
    }
    void TearDown() override {
        resetDrawing();
        testsupport::resetLoadedData();
        battle_objects::resetStatics();
    }

    std::shared_ptr<Spt> load(const std::string& id) {
        const std::string rel = Data::GameContent::sptPath(id);
        rt::ByteArray bytes = Data::DataFile::ReadFile(pack / rel);
        auto spt = Spt::LoadFromCompressedBytes(bytes, id);
        EXPECT_TRUE(spt) << id;
        if (!spt) return nullptr;
        for (const std::string& lmi : spt->lmiFiles) {
            auto file = Data::LimbInfoFile::LoadFromFile((pack / lmi).string(), pack.string());
            EXPECT_TRUE(file) << lmi;
            if (file) Global::DecodeLimbPictures(*file);
        }
        spt->MatchSpriteLimb();
        return spt;
    }

    static void resetDrawing() {
        Global::bitmapData.clear();
        Global::bmp_need_halved.clear();
        Global::shadowBm = Global::shadowBmH = Global::shadowBmB = Global::shadowBmBH = nullptr;
        G::pic_r = 1;
        G::ren_r = 1;
        G::bm.clear();
        G::bm_i = 0;
        G::hp_bars_bmps.reset();
        G::x_num_bmps.reset();
        G::earn_bmps.reset();
        G::player_label_bmps.reset();
        G::command_label_bmps.reset();
        G::hp_bars_w = 35;
        G::hp_bars_h = 20;
        G::lang_i = 0;
        World::skipEff = 0;
        World::di = World::dig6 = World::drawdig2 = World::drawdig4 = 0;
        World::playerLabel = nullptr;
        World::bt_mine_earn = World::bt_castle_earn = 3;
        World::bt_battle_scale = 1;
        Global::vsMode = Global::storyMode = Global::battleMode = false;
        Global::player_fix_money = false;
        Global::playing_act = 0;
        ObjH::lp = nullptr;
        ObjH::refF = nullptr;
        ObjI::lp = nullptr;
        ObjI::refF = nullptr;
    }

    // The view: the canvas of w x h pixels at that zoom, from the stage's corner.
    void view(double scale, int w, int h) {
        world.scale = scale;
        world.sclX = world.sclY = 0;
        world.sclX2 = w / scale;
        world.sclY2 = h / scale;
    }

    // A pool of n display bitmaps, all hidden.
    static void makePool(int n = 1000) {
        G::bm.clear();
        for (int i = 0; i < n; ++i) {
            auto b = std::make_shared<rt::Bitmap>();
            b->setVisible(false);
            G::bm.push_back(b);
        }
        G::bm_i = 0;
    }

    // Marker pictures: bar frames of distinct colours, labels and counts as swatches.
    static void makeMarkers() {
        const std::uint32_t bars[] = {0xFFE03030, 0xFF3060E0, 0xFFE0C020, 0xFF40E040, 0xFF60E0E0, 0xFFE060E0,
                                      0xFFF0A040, 0xFFA040F0, 0xFFFFFFFF, 0xFF101010, 0xFF303030};
        G::hp_bars_bmps.emplace();
        for (std::uint32_t c : bars)
            G::hp_bars_bmps->push_back(std::make_shared<rt::BitmapData>(35, 4, true, c));
        G::hp_bars_w = 35;
        G::hp_bars_h = 4;
        G::player_label_bmps.emplace();
        for (int i = 0; i < 32; ++i)
            G::player_label_bmps->push_back(
                swatch(20, 12, 0xFF000000u | (0x103050u * (i % 8 + 1) & 0xFFFFFF)));
        G::player_label_w = 20;
        G::player_label_h = 12;
        G::command_label_bmps.emplace();
        for (int i = 0; i < 6; ++i) G::command_label_bmps->push_back(swatch(24, 10, 0xFFC0C0C0));
        G::command_label_w = 24;
        G::command_label_h = 10;
        G::x_num_bmps.emplace();
        for (int k = 0; k < 30; ++k) G::x_num_bmps->push_back(swatch(8 + k, 6, 0xFFFFE000));
        G::earn_bmps.emplace();
        for (int k = 0; k < 40; ++k) G::earn_bmps->push_back(swatch(16, 8, 0xFF20FF20));
    }

    // The pool's placed bitmaps drawn in stacking order onto a canvas.
    static std::shared_ptr<rt::BitmapData> composePool(int w, int h) {
        auto out = canvas(w, h);
        for (int i = 0; i < G::bm_i; ++i) {
            const rt::Bitmap& b = *G::bm[static_cast<std::size_t>(i)];
            if (!b.visible() || !b.bitmapData()) continue;
            rt::Matrix m = b.matrix();
            out->draw(*b.bitmapData(), &m, nullptr, b.blendMode(), nullptr, b.smoothing());
        }
        return out;
    }

    // The first frame of the sprite's action of that name in the normal group.
    static int frameOf(const Spt& spt, const std::string& action, int step = 0) {
        for (const auto& ag : spt.actionGroup) {
            if (!ag) continue;
            for (const auto& byType : ag->action)
                for (const auto& a : byType)
                    if (a && a->name == action) return a->frameIndex + step;
            break;
        }
        ADD_FAILURE() << "no action " << action;
        return 0;
    }

    // A character of the hero sprite standing at (x, z) in frame fi.
    ObjH& character(double x, double z, int fi, int facing = 0, int con = -1) {
        ObjH& h = world.NewObjH("h" + std::to_string(count++), hero, "hero", 0, con);
        h.SetA(C::_nor, C::_basic, C::_stand);
        h.fi = fi;
        h.f = hero->frame[static_cast<std::size_t>(fi)].get();
        h.x = x;
        h.z = z;
        h.y = 0;
        h.facing = facing;
        h.hp = h.mHp = h.mHpRed = 100;
        return h;
    }

    std::filesystem::path pack;
    World world;
    std::shared_ptr<Spt> hero, item;
    int count = 0;
};

}  // namespace char_draw
