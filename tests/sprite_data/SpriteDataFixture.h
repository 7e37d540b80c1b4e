#pragma once
// Shared set-up of the sprite-data tests: a clean slate of the loaded-data tables, small sprites,
// limb-picture and stage files built in code, and helpers to read them back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Data/AMF_util.h"
#include "Data/Attack.h"
#include "Data/BgInfoFile.h"
#include "Data/DataFile.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"
#include "Data/LoadedFiles.h"
#include "Data/PtWithName.h"
#include "Data/Spt.h"
#include "rt/display/TextField.h"
#include "rt/system/Log.h"
#include "rt/value/ByteArray.h"
#include "support/LoadedData.h"
#include "support/TempDir.h"

namespace sprite_data {

using namespace Data;
using testsupport::resetLoadedData;

class SpriteDataTest : public ::testing::Test {
  protected:
    void SetUp() override { resetLoadedData(); }
    void TearDown() override { resetLoadedData(); }
    // Attaches a text field to the game's debug log (detached again by resetLoadedData).
    static rt::TextField& attachDebugLog() {
        G::log_text = std::make_shared<rt::TextField>();
        return *G::log_text;
    }
};

// Registers a global attack and a global point under their names.
inline void addGlobalAttack(const std::string& name) {
    auto a = std::make_shared<Attack>();
    a->name = name;
    a->i = static_cast<int>(Global::attack.size());
    Global::attackHash[name] = a->i;
    Global::attack.push_back(a);
}
inline std::shared_ptr<PtWithName> addGlobalPoint(const std::string& name) {
    auto p = std::make_shared<PtWithName>();
    p->name = name;
    p->i = static_cast<int>(Global::pt.size());
    Global::ptHash[name] = p->i;
    Global::pt.push_back(p);
    return p;
}

inline std::shared_ptr<rt::Matrix> matrix(double a, double tx, double ty) {
    return std::make_shared<rt::Matrix>(a, 0, 0, a, tx, ty);
}

// A small human sprite: two action groups, three actions, `frames` frames (named "stand" at 0 and
// "hit" at 2, the others unnamed), draw lists, placement matrices, boxes, points, key triggers and
// one limb slot with an alternative limb.
inline std::shared_ptr<Spt> makeSprite(const std::string& id, int frames = 4) {
    auto spt = std::make_shared<Spt>();
    spt->id = id;
    spt->name = id + " name";
    spt->type = Spt::HUMAN;
    spt->lmiFiles = {"lmi_data/" + id + ".lmi"};
    spt->runSpeedX = 24;
    for (int i = 0; i < frames; ++i) {
        auto f = std::make_shared<Frame>(2);
        f->index = i;
        f->name = i == 0 ? "stand" : i == 2 ? "hit" : "";
        f->duration = 3 + i;
        f->dbx1 = -40;
        f->cx1 = 100;
        f->cy1 = 120;
        f->cx2 = 300;
        f->cy2 = 500;
        f->lmat.emplace();
        f->lmat->push_back(matrix(1, 10 + i, 20));
        f->lmat->push_back(nullptr);  // a slot with nothing to place
        f->limbPose[0]->limbPicIndex = 1;
        f->limbPose[0]->rotation = 15 * i;
        f->limbPose[0]->j = {{500, 400}, {510, 380.0 + i}};
        f->limbPose[1]->limbPicIndex = -1;
        f->upLimbs = {1, 0};
        auto z = std::make_shared<LZ>();
        z->i = 0;
        z->p = 1;
        z->m = matrix(0.5, 3, 4);
        f->uz.emplace();
        f->uz->push_back(z);
        auto body = std::make_shared<Body>();
        body->l = 0;
        f->editBody.push_back(body);
        auto box = std::make_shared<Box>();
        box->l = 0;
        box->refName = "punch";
        f->editAttack.push_back(box);
        f->attack.push_back(std::make_shared<Box>(*box));
        spt->frame.push_back(f);
    }
    if (frames > 3) spt->frame[3]->ref = spt->frame[2].get();

    const char* names[] = {"STAND", "WALK", "ATTACK1"};
    for (int i = 0; i < 3; ++i) {
        auto a = std::make_shared<Action>(names[i]);
        a->index = i;
        a->type = i == 2 ? 2 : 0;
        a->frame = spt->frame[static_cast<std::size_t>(std::min(i * 2, frames - 1))].get();
        if (i == 0) {
            auto t = std::make_shared<A_KeyTgr>();
            t->SetAttributes("rrja", 4, 2, 2, 0, 10, 0, 0, false, true);
            a->a_keyTgr.emplace();
            a->a_keyTgr->push_back(t);
        }
        spt->action.push_back(a);
    }
    auto g0 = std::make_shared<ActionGroup>();
    g0->index = 0;
    g0->action = {{spt->action[0].get(), spt->action[1].get()}, {}, {spt->action[2].get()}, {}};
    auto g1 = std::make_shared<ActionGroup>();
    g1->index = 1;
    g1->type = 1;
    g1->action = {{nullptr, spt->action[1].get()}, {}, {}, {}};
    spt->actionGroup = {g0, g1};

    auto sl = std::make_shared<SpriteLimb>();
    sl->limbName = "head_a";
    sl->limbNames.set("a", rt::Value("head_b"));
    spt->spriteLimb.push_back(sl);
    auto kt = std::make_shared<KeyTgr>();
    kt->keys = "rrja";
    kt->fromActionFlag = 6;
    spt->keyTgr.push_back(kt);
    spt->cad.push_back(std::make_shared<Cad>());
    spt->hire_id = {rt::Value("soldier1")};
    return spt;
}

// The stored file bytes of a sprite of the given generation.
inline rt::ByteArray spriteFile(const std::shared_ptr<Spt>& spt, bool older = false) {
    return Spt::SaveBytes(spt, older);
}

// Reads stored sprite file bytes under name.
inline std::shared_ptr<Spt> readSprite(rt::ByteArray bytes, const std::string& name) {
    bytes.setPosition(0);
    return Spt::LoadFromCompressedBytes(bytes, name);
}

// A stored data file made of a tag and one AMF3 value (or nothing).
inline rt::ByteArray taggedFile(const std::string& tag, const rt::Value* value = nullptr) {
    rt::ByteArray payload;
    payload.writeUTF(tag);
    if (value) payload.writeObject(*value);
    return DataFile::Wrap(std::move(payload));
}

}  // namespace sprite_data
