#pragma once
// Shared set-up of the world-renderer tests: the two display pools on a stage of their own (the main
// pool first, so that every overlay lies above it), scene objects that draw a coloured block through
// the main pool and note the order in which they drew, and the renderer's statics put back after
// each test.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/G.h"
#include "Data/Global.h"
#include "Game/objects/Obj.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "battle_objects/BattleFixture.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"

namespace world_render {

using namespace Game;
using Data::G;

// Where a block drew: placed by the world's camera like any scene object.
template <class Base>
class Blocky : public Base {
  public:
    Blocky(World& w, std::string name, std::uint32_t colour, int width, int height,
           std::vector<std::string>* log)
        : Base(name, &w, name), colour_(colour), w_(width), h_(height), log_(log) {}

    void DrawCombinedOnStage() override {
        if (log_) log_->push_back(this->id);
        if (G::bm_i >= static_cast<int>(G::bm.size())) return;
        rt::Bitmap& b = *G::bm[static_cast<std::size_t>(G::bm_i++)];
        if (!pic_) pic_ = std::make_shared<rt::BitmapData>(w_, h_, false, colour_);
        b.setVisible(true);
        b.setBitmapData(pic_);
        World& w = *this->world;
        rt::Matrix m;
        m.translate(this->x - w_ / 2.0 - w.sclX, this->z + this->y - h_ - w.sclY);
        m.scale(w.scale, w.scale);
        b.setMatrix(m);
        b.setAlpha(1);
    }

  private:
    std::uint32_t colour_;
    int w_, h_;
    std::vector<std::string>* log_;
    std::shared_ptr<rt::BitmapData> pic_;
};
using Block = Blocky<Obj>;
// A character block: drawn by its parts, it still shows as one block.
class Figure : public Blocky<ObjH> {
  public:
    using Blocky<ObjH>::Blocky;
    void DrawOnStage() override { DrawCombinedOnStage(); }
};

class RenderTest : public ::testing::Test {
  protected:
    static constexpr int kMain = 40, kOverlay = 22;

    void SetUp() override {
        battle_objects::resetStatics();
        saveStatics();
        stage.color = 0x203040;
        G::bm.clear();
        G::obm.clear();
        for (int i = 0; i < kMain; ++i) addToStage(G::bm);
        for (int i = 0; i < kOverlay; ++i) addToStage(G::obm);
        newPicture();
        World::stageW = 480;
        World::stageH = 320;
        world.sw = 480;
        world.sh = 320;
        world.sclX = world.sclY = 0;
        world.sclX2 = 960;
        world.sclY2 = 640;
        world.scale = 0.5;
    }
    void TearDown() override {
        for (auto& o : owned) world.ClearLinksTo(*o);
        G::bm.clear();
        G::obm.clear();
        G::bm_i = G::obm_i = 0;
        restoreStatics();
        battle_objects::resetStatics();
    }

    // What the battle loop and the pools' owner do before each picture: every pooled object hidden,
    // both cursors at 0.
    void newPicture() {
        for (auto& b : G::bm) b->setVisible(false);
        for (auto& b : G::obm) b->setVisible(false);
        G::bm_i = G::obm_i = 0;
    }

    std::shared_ptr<rt::BitmapData> shoot() {
        auto target = std::make_shared<rt::BitmapData>(World::stageW, World::stageH, false, 0xFF000000);
        stage.render(*target);
        return target;
    }

    template <class T = Block>
    T& block(const std::string& name, std::uint32_t colour, double x, double z, int w = 60, int h = 80) {
        auto o = std::make_unique<T>(world, name, colour, w, h, &log);
        o->x = x;
        o->z = z;
        o->iz = static_cast<int>(z);
        T& ref = *o;
        owned.push_back(std::move(o));
        return ref;
    }

    // Visible pooled pictures of a pool, in stacking order.
    static int shown(const std::vector<std::shared_ptr<rt::Bitmap>>& pool) {
        int n = 0;
        for (const auto& b : pool) n += b->visible() ? 1 : 0;
        return n;
    }

    rt::Stage stage{480, 320};  // its ground colour is set in SetUp
    World world;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Obj>> owned;

  private:
    void addToStage(std::vector<std::shared_ptr<rt::Bitmap>>& pool) {
        auto b = std::make_shared<rt::Bitmap>();
        b->setVisible(false);
        stage.addChild(b);
        pool.push_back(b);
    }
    void saveStatics() {
        saved_ = {World::stageW, World::stageH, World::gamepad_y, World::drawdig2, World::drawdig4};
        savedBmp_ = World::bmp;
    }
    void restoreStatics() {
        World::stageW = saved_[0];
        World::stageH = saved_[1];
        World::gamepad_y = saved_[2];
        World::drawdig2 = saved_[3];
        World::drawdig4 = saved_[4];
        World::bmp = savedBmp_;
        World::goGoGo_LeftBm = World::goGoGo_RightBm = nullptr;
        G::run_on_Mac = G::recording = false;
        G::fs = G::fs2 = 0;
        G::recording_bg_i = 0;
    }
    std::vector<int> saved_;
    std::vector<std::shared_ptr<rt::BitmapData>> savedBmp_;
};

}  // namespace world_render
