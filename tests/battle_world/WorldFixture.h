#pragma once
// Shared set-up of the battle world tests: sprites in the sprite table and the statics a world
// reads and writes, put back after each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/world/World.h"
#include "battle_objects/BattleFixture.h"

namespace battle_world {

using namespace Game;
using battle_objects::SpriteBuilder;
using Data::Global;
using Data::Spt;

// A character sprite of the given kind with a standing action.
inline std::shared_ptr<Spt> kindSprite(int type) {
    auto spt = battle_objects::standardSprite();
    spt->type = type;
    return spt;
}

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        battle_objects::resetStatics();
        savedSprites = Global::sptHash;
        savedIte = Global::iteHash;
        savedStageW = World::stageW;
        savedStageH = World::stageH;
        savedCard = Global::gamesetup_card;
        savedMode = Global::playing_mode;
        Global::sptHash["hero"] = kindSprite(Spt::HUMAN);
        Global::sptHash["horse"] = kindSprite(Spt::HORSE);
        Global::sptHash["ghost"] = kindSprite(Spt::EFFECT);
    }
    void TearDown() override {
        Global::sptHash = savedSprites;
        Global::iteHash = savedIte;
        World::stageW = savedStageW;
        World::stageH = savedStageH;
        Global::gamesetup_card = savedCard;
        Global::playing_mode = savedMode;
        World::dummyWorld.reset();
        battle_objects::resetStatics();
    }

    decltype(Global::sptHash) savedSprites;
    decltype(Global::iteHash) savedIte;
    int savedStageW = 0, savedStageH = 0, savedCard = -1, savedMode = 0;
    World world;
};

}  // namespace battle_world
