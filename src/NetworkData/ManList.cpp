// ManList: construction, reset and release of a player slot.
#include "NetworkData/ManList.h"

namespace NetworkData {

ManList::ManList(int i, int cid, int con, int team, const std::string& charid, bool rand, bool exist,
                 int level, int number, int reserved) {
    Init(i, cid, con, team, charid, rand, exist, level);
    this->number = number;
    this->reserved = reserved;
    ResetKey();
}

void ManList::ResetKey() {
    keys.clear();
    rpCheck = {};
}

void ManList::Init(int i, int cid, int con, int team, const std::string& charid, bool rand, bool exist,
                   int level, int commander) {
    this->i = i;
    this->cid = cid;
    this->con = con;
    this->team = team;
    this->charid = charid;
    this->rand = rand;
    this->exist = exist;
    this->level = level;
    this->commander = commander;
    mlo = nullptr;
    mlos = {};
    klen = 0;
    read = 0;
    name = std::string();
    number = 1;
    reserved = 0;
    rpCheck = {};
}

void ManList::ReleaseAll() {
    keys.clear();
    name.reset();
}

}  // namespace NetworkData
