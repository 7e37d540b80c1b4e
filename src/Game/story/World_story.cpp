// Story staging: story objects and drama actors become characters and items of the world, and the
// world keeps count of the story groups (alive, reserve, boss groups) and of the enemies left.
#include <string>

#include "Data/ActionGroup.h"
#include "Data/Frame.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "Storys/DramaObj.h"
#include "Storys/StoryObj.h"
#include "rt/system/Log.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

// Group numbers are used directly as vector indexes, so this check has to come before each lookup;
// -1 fails it as well.
bool ValidGroup(int g) {
    return g >= 0 && g < World::storyGroups;
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

// Vectors are only ever lengthened, so flags and reserves already counted survive. Methods that
// index the groups call this first.
void World::EnsureStoryGroups() {
    if (grpAlive.size() < storyGroups) grpAlive.resize(storyGroups, false);
    if (grpReserved.size() < storyGroups) grpReserved.resize(storyGroups, 0);
    if (grpForBoss.size() < storyGroups) grpForBoss.resize(storyGroups, false);
}

// Brings one enemy on, or nobody if its required group is gone or an id has no sprite. The
// character keeps a pointer to so, which must therefore outlive that link.
void World::AddStoryObj(Storys::StoryObj& so) {
    EnsureStoryGroups();
    // A group that must still be alive for this object: out of range counts as gone.
    if (so.bossGrp != -1 && !(ValidGroup(so.bossGrp) && grpAlive[static_cast<std::size_t>(so.bossGrp)]))
        return;
    if (!so.id || so.id->empty()) {
        rt::trace("Error! 2093152 Sprite: '' undefined.");
        return;
    }

    // The first candidate that is neither on the player's side nor already fighting as a boss; the
    // last one in any case.
    const std::vector<std::string>& ids = *so.id;
    std::string chosen;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const std::string& id = ids[k];
        const auto found = Data::Global::sptHash.find(id);
        // An undefined id gives up the whole object, even if a later candidate would do. Ids
        // behind the chosen one are not looked at.
        if (found == Data::Global::sptHash.end() || !found->second) {
            rt::trace("Error! 2093152 Sprite: '" + id + "' undefined.");
            return;
        }
        // Reaching the last id settles the choice without a presence search, so a list of one id
        // is always accepted once its sprite exists.
        if (k + 1 == ids.size()) {
            chosen = id;
            break;
        }
        bool present = false;
        for (std::size_t i = objZ.size(); i-- > 0 && !present;) {
            const auto* h = dynamic_cast<const ObjH*>(objZ[i]);
            if (!h || h->type != Data::Spt::HUMAN || !h->spt || h->spt->id != id) continue;
            // Bosses are recognised by their own group being marked in grpForBoss, that is, some
            // object of a bar names that group as its bossGrp.
            const bool bossOfBar = h->storyO && ValidGroup(h->storyO->grp) &&
                                   static_cast<std::size_t>(h->storyO->grp) < grpForBoss.size() &&
                                   grpForBoss[static_cast<std::size_t>(h->storyO->grp)];
            present = h->team == 0 || bossOfBar;
        }
        // Team 0 players are also looked up through their slots. Here a hero counts only with
        // dieCounter at 0, while the objZ pass above takes a team 0 character in any state.
        for (const auto& slot : Data::Global::manlist) {
            if (present) break;
            if (!slot || !slot->exist || slot->team != 0) continue;
            const ObjH* hero = slot->mlo;
            present = hero && hero->dieCounter == 0 && hero->spt && hero->spt->id == id;
        }
        if (!present) {
            chosen = id;
            break;
        }
    }

    // A recycled character is preferred to a new one. The lookup cannot fail, because the loop has
    // already found the chosen id.
    ObjH* c = TakeRecycled(Data::Global::sptHash.at(chosen), false);
    if (!c) c = CreateObjH(chosen, 1, -1, -1, 0, 0, 0, "");
    if (!c) return;
    // The link is set before StoryObjReborn, which is not handed the story object itself.
    c->storyO = &so;
    c->StoryObjReborn(true);
    // Marking the group at once lets a following object that names it as bossGrp pass the test at
    // the top, without waiting for CheckEnemyAlive.
    if (ValidGroup(so.grp)) grpAlive[static_cast<std::size_t>(so.grp)] = true;
}

// Stages a character when ite is empty, otherwise an item. Links by rid and att search the objects
// already in objZ, so a mount or a carrier has to be staged before whatever refers to it.
void World::AddDramaObj(const Storys::DramaObj& d) {
    if (!d.ite) {
        const std::string sid = d.s.value_or("");
        const auto found = Data::Global::sptHash.find(sid);
        if (found == Data::Global::sptHash.end() || !found->second) {
            rt::trace("Error! 20932427 Sprite: '" + sid + "' undefined.");
            return;
        }
        ObjH* c = CreateObjH(sid, d.t, d.c, -1, d.x, d.z, d.f, "");
        if (!c) return;
        c->outerBound = true;
        // Both the fractional and the whole coordinates are set, and y as well, since CreateObjH
        // is given only x and z.
        c->x = c->ix = d.x;
        c->z = c->iz = d.z;
        c->y = c->iy = d.y;
        c->dramaId = d.id;
        if (d.a) c->SetApp(*d.a);
        if (d.rid) {
            for (Obj* o : objZ) {
                if (o == c || !o->dramaId || *o->dramaId != *d.rid || o->type != Data::Spt::HORSE) continue;
                // Rider and horse must point at each other, and the horse joins the rider's team.
                // Only the first horse with the wanted dramaId is taken.
                c->rid = o;
                o->rod = c;
                o->team = c->team;
                c->SetA(C::_rid, C::_basic, C::_stand);
                break;
            }
        }
        return;
    }

    // An item: the item sprite's action group of that name, in any letter case.
    const auto found = Data::Global::sptHash.find("item");
    if (found == Data::Global::sptHash.end() || !found->second) return;
    const Data::Spt& items = *found->second;
    const std::string want = Upper(*d.ite);
    ObjI* item = nullptr;
    for (std::size_t i = 0; i < items.actionGroup.size(); ++i) {
        // The index in actionGroup is itself the group number passed to AddObjI, so empty entries
        // are skipped but still counted.
        if (!items.actionGroup[i] || Upper(items.actionGroup[i]->name) != want) continue;
        item = AddObjI(static_cast<int>(i), 2, d.x, d.z, d.y, d.f, -1);
        if (item) {
            item->dramaId = d.id;
            item->con = -3;
            item->aTeam = d.t;
            item->team = d.t;
        }
        break;
    }
    if (!item || !d.att) return;
    for (Obj* o : objZ) {
        if (o == item || !o->dramaId || *o->dramaId != *d.att) continue;
        // For a carrier in a grounded frame the height is measured from y less footY. With y 0,
        // footY 80 and an item at -100, base is -80 and attachy becomes -20.
        const double base = (o->f && o->f->onGround) ? o->y - o->f->footY : o->y;
        item->attachO2 = o;
        item->attachx = rt::toInt32(item->x - o->x);
        item->attachz = rt::toInt32(item->z - o->z);
        item->attachy = rt::toInt32(item->y - base);
        break;
    }
}

// Rebuilds the alive flags and enemy_exist from obj rather than adjusting them, so a group with no
// member left drops out by itself.
void World::CheckEnemyAlive() {
    EnsureStoryGroups();
    enemy_exist = false;
    std::fill(grpAlive.begin(), grpAlive.end(), false);
    for (std::size_t i = obj.size(); i-- > 0;) {
        const Obj& o = *obj[i];
        if (o.team != 1 || o.type != Data::Spt::HUMAN) continue;
        // An enemy at 0 hp still counts while it holds a story object, and it keeps its group
        // alive too.
        if (o.hp > 0 || o.storyO) enemy_exist = true;
        if (o.storyO && ValidGroup(o.storyO->grp)) grpAlive[static_cast<std::size_t>(o.storyO->grp)] = true;
    }
    grpReserved_total = 0;
    for (int g = 0; g < storyGroups; ++g) grpReserved_total += grpReserved[static_cast<std::size_t>(g)];
}

// Works on the grpAlive flags as they stand, so they should be current from CheckEnemyAlive.
// Enemies whose bossGrp is no longer alive lose their group's reserve and, in story mode, fall.
void World::CheckBossEffect() {
    EnsureStoryGroups();
    for (std::size_t i = obj.size(); i-- > 0;) {
        Obj& o = *obj[i];
        if (o.team != 1 || o.type != Data::Spt::HUMAN || !(o.hp > 0) || !o.storyO) continue;
        const Storys::StoryObj& r = *o.storyO;
        // A negative bossGrp means no tie to a boss. One past the last group counts as gone, as in
        // AddStoryObj.
        if (r.bossGrp < 0 || (ValidGroup(r.bossGrp) && grpAlive[static_cast<std::size_t>(r.bossGrp)]))
            continue;
        // The reserve is emptied in every mode; grpReserved_total follows at the next
        // CheckEnemyAlive.
        if (ValidGroup(r.grp)) grpReserved[static_cast<std::size_t>(r.grp)] = 0;
        if (Data::Global::playing_mode != C::mode_story) continue;
        o.hp = 0;
        // Someone already lying hurt is not thrown again. Otherwise vy is brought to at least 30
        // upwards: -10 becomes -30, while -50 stays.
        if (!(o.ati == C::_hurt && o.ai == C::_lie)) {
            o.SetA(C::_nor, C::_hurt, C::_fall1);
            if (o.vy > -30) o.vy = -30;
        }
    }
}

// Once unlinked, these enemies count in CheckEnemyAlive by hp alone and no longer keep a group
// alive.
void World::ClearStoryO() {
    for (std::size_t i = objZ.size(); i-- > 0;) {
        Obj& o = *objZ[i];
        if (o.team == 1 && o.type == Data::Spt::HUMAN && o.storyO) o.storyO = nullptr;
    }
}

}  // namespace Game
