// World: the object arenas, the object lists and the links between objects.
#include "Game/world/World.h"

#include <algorithm>

#include "Data/Bt_troop.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/objects/Obj.h"
#include "Game/objects/ObjBg.h"
#include "Game/effects/ObjE.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "NetworkData/ManList.h"

namespace Game {

const std::array<std::array<const char*, 8>, 2> World::keyI2C = {{
    {"u", "d", "l", "r", "a", "j", "g", "c"},
    {"u", "d", "r", "l", "a", "j", "g", "c"},
}};

World::World() = default;
World::~World() {
    ReleaseAll();
}

Obj& World::NewObj(const std::string& id, std::shared_ptr<Data::Spt> sprite, const std::string& name,
                   int team, int con, int cid) {
    arenaObj_.push_back(std::make_unique<Obj>(id, this, name, team, con, cid));
    Obj& o = *arenaObj_.back();
    registry_.push_back(&o);
    o.Bind(std::move(sprite));
    return o;
}

ObjI& World::NewObjI(const std::string& id, std::shared_ptr<Data::Spt> sprite, const std::string& name,
                     int team, int con, int cid) {
    arenaObjI_.push_back(std::make_unique<ObjI>(id, this, name, team, con, cid));
    ObjI& o = *arenaObjI_.back();
    registry_.push_back(&o);
    o.Bind(std::move(sprite));
    return o;
}

ObjH& World::NewObjH(const std::string& id, std::shared_ptr<Data::Spt> sprite, const std::string& name,
                     int team, int con, int cid) {
    arenaObjH_.push_back(std::make_unique<ObjH>(id, this, name, team, con, cid));
    ObjH& o = *arenaObjH_.back();
    registry_.push_back(&o);
    o.Bind(std::move(sprite));
    return o;
}

namespace {

void erase(std::vector<Obj*>& list, const Obj* gone) {
    list.erase(std::remove(list.begin(), list.end(), gone), list.end());
}

void clear(Obj*& link, const Obj* gone) {
    if (link == gone) link = nullptr;
}

}  // namespace

void World::ClearLinksTo(Obj& gone) {
    const Obj* g = &gone;
    erase(obj, g);
    erase(objZ, g);
    erase(objT, g);
    erase(objRecy, g);
    std::erase_if(objHash, [g](const auto& entry) { return entry.second == g; });
    gone.inObj = false;
    gone.inObjZ = false;
    if (drch == g) drch = nullptr;
    for (Obj* o : registry_) {
        if (o == g) continue;
        clear(o->cat, g);
        clear(o->cau, g);
        clear(o->rid, g);
        clear(o->rod, g);
        clear(o->ite_t, g);
        clear(o->ite, g);
        clear(o->hdr, g);
        clear(o->brkOwn, g);
        clear(o->standOn, g);
        clear(o->standOn0, g);
        clear(o->commanderObj, g);
        clear(o->cloneParent, g);
        clear(o->flagObj, g);
        // Attacks owned by the object that is gone become the holder's own again.
        if (o->aOwner == g) {
            o->aOwner = o;
            o->aTeam = o->team;
            o->useAb = false;
        }
        erase(o->iList, g);
        erase(o->standedBy, g);
        // The hit list and its times go together.
        for (std::size_t k = o->aedList.size(); k-- > 0;) {
            if (o->aedList[k] != g) continue;
            o->aedList.erase(o->aedList.begin() + static_cast<std::ptrdiff_t>(k));
            if (k < o->aedListT.size())
                o->aedListT.erase(o->aedListT.begin() + static_cast<std::ptrdiff_t>(k));
        }
        o->aList.erase(std::remove_if(o->aList.begin(), o->aList.end(),
                                      [g](const Data::AttackingInfo& h) { return h.o == g; }),
                       o->aList.end());
    }
    // Combat's working context of the current pair and hit.
    for (Obj** link : {&co1, &co2, &attacker, &victim, &vhdr, &vrid, &vcau, &ahdr, &tobje, &ainfo.o})
        clear(*link, g);
    if (attackerH == g) attackerH = nullptr;
    if (victimH == g) victimH = nullptr;
    if (victimI == g) victimI = nullptr;
    if (ao == g) ao = nullptr;
    if (vo == g) vo = nullptr;
    if (aList == &gone.aList) aList = nullptr;
    for (auto& h : arenaObjH_) clear(h->tg, g);
    for (auto& h : arenaObjH_) h->ForgetLinksTo(g);
    // An effect whose host left play stays where the host was last.
    for (auto& e : arenaObjE_) clear(e->followObj, g);
    for (auto& item : arenaObjI_) {
        clear(item->attachO2, g);
        clear(item->attachO, g);
        clear(item->standedO, g);
        if (item->aOwnerH == g) item->aOwnerH = nullptr;
    }
    if (ObjI::newObjI == g) ObjI::newObjI = nullptr;
    // The cast kept off the stage during a drama, and the actor chosen by the drama keys.
    erase(objZ_backup, g);
    erase(obj_backup, g);
    clear(drch, g);
    // The army's links: the ambush target and the characters raised for each troop entry.
    if (oh1 == g) oh1 = nullptr;
    for (ObjI*& castle : bt_castle_obj)
        if (castle == g) castle = nullptr;
    // The tick's loop objects.
    for (Obj** link : {&ro, &ro1, &ro2}) clear(*link, g);
    if (soH == g) soH = nullptr;
    if (tempObj == g) tempObj = nullptr;
    for (auto& side : bt_troop)
        for (auto& entry : side)
            if (entry) erase(entry->obj_list, g);
    // The further characters a player slot keeps.
    for (auto& slot : Data::Global::manlist)
        if (slot) std::erase(slot->mlos, g);
    // Its own links to others go too: it is out of play.
    gone.cat = gone.cau = gone.rid = gone.rod = nullptr;
    gone.ite_t = gone.ite = gone.hdr = nullptr;
    gone.standOn = gone.standOn0 = nullptr;
    gone.standedBy.clear();
    gone.aList.clear();
}

void World::Delete(Obj& gone) {
    gone.Delete();
    ClearLinksTo(gone);
}

void World::ReleaseAll() {
    // The object list published to computer control goes with the objects.
    if (ObjH::wobj == &obj) ObjH::wobj = nullptr;
    for (Obj* o : registry_) o->ReleaseAll();
    obj.clear();
    objZ.clear();
    objT.clear();
    drch = nullptr;
    objRecy.clear();
    objHash.clear();
    objComputerBackup.clear();
    objZ_backup.clear();
    obj_backup.clear();
    obj_drama.clear();
    newObj = nullptr;
    sfxToPlayI.clear();
    sfxToPlayV.clear();
    sfxToPlayP.clear();
    sfxToPlayHash.clear();
    bg.reset();
    // The sides' castles of this world go with it.
    for (ObjI*& castle : bt_castle_obj)
        for (const auto& item : arenaObjI_)
            if (castle == item.get()) castle = nullptr;
    registry_.clear();
    arenaObj_.clear();
    arenaObjH_.clear();
    arenaObjE_.clear();
    endedEffects_.clear();
    arenaObjI_.clear();
    arenaObjBg_.clear();
}

}  // namespace Game
