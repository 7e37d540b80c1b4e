#pragma once
// World: the state of one battle.
//
// The world owns its scene objects in arenas, one per kind; its lists (obj, objZ, objT, objRecy)
// and the links between objects are non-owning pointers into them. An object taken out of play is
// first cleared of every link that points to it (ClearLinksTo); ReleaseAll frees everything at
// once. Only what the scene-object and character-control code needs so far is declared here; the
// battle world itself (stage, teams, tick) extends this class.
//
// Sources: World.cpp (arenas, lists, links), Battle_pending.cpp (stand-ins for the world's own
// operations that the battle-world work provides).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Data {
class Spt;
class Bg;
class Bt_troop;
}  // namespace Data
namespace rt {
class BitmapData;
}

namespace Game {

class Obj;
class ObjH;

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The computer side's waiting backups; the first enters next.
    std::vector<ObjH*> objComputerBackup;
    // The player side's waiting backups, as indices into Global::manlist; the first enters next.
    std::vector<int> mliOurBackup;

    // ---- Objects --------------------------------------------------------------------------------
    // Makes a plain scene object of the sprite (kept in the base arena) and binds its sprite. It is
    // in no list yet and has no action.
    Obj& NewObj(const std::string& id, std::shared_ptr<Data::Spt> sprite, const std::string& name = "com",
                int team = -1, int con = -1, int cid = -1);

    // Makes a character of the sprite (kept in the character arena), the same way.
    ObjH& NewObjH(const std::string& id, std::shared_ptr<Data::Spt> sprite, const std::string& name = "com",
                  int team = -1, int con = -1, int cid = -1);

    std::vector<Obj*> obj;      // live objects
    std::vector<Obj*> objZ;     // depth list: drawn and run objects
    std::vector<Obj*> objT;     // short-lived effects
    std::vector<Obj*> objRecy;  // characters waiting for reuse

    // Takes the object out of the lists and clears every link of another object that points to it
    // (caught, catcher, rider, mount, items, owner, commander, hit lists, queued hits ...). An
    // object taken out of play or put up for reuse goes through this first.
    void ClearLinksTo(Obj& gone);
    // Removes an object from play: its Delete slot, then ClearLinksTo. It stays in its arena until
    // the world is released.
    void Delete(Obj& gone);
    // Releases every object (its ReleaseAll slot), empties the lists and frees the arenas.
    void ReleaseAll();
    // Every object made and not yet released, in creation order.
    const std::vector<Obj*>& registry() const { return registry_; }

    // ---- State read by the objects --------------------------------------------------------------
    int clock = 0;                   // battle ticks
    std::vector<double> bt_atk_def;  // attack and defence level by army team (battle mode)
    // Key letters by key index: [0] as seen facing right, [1] facing left.
    static const std::array<std::array<const char*, 8>, 2> keyI2C;

    // A sound queued for this tick at a stage point.
    struct SfxRequest {
        int id = -1;
        int x = 0, y = 0, z = 0;
        bool loud = true;
    };
    std::vector<SfxRequest> sfxQueue;

    // ---- The world's own operations that objects call -------------------------------------------
    // Queues sound effect id at the stage point while sound effects are on (softer when not loud).
    void PlaySfx(int id, int x, int y, int z, bool loud = true);
    // A death: kill bonuses, messages, story groups, sounds.
    void Killed(Obj& killer, Obj& victim);

    // --- hit reactions, falls and elemental states
    static constexpr int fallhit3 = 180;        // fall value of a strong hit
    static constexpr int allowBreakFall = 170;  // a break-fall needs fall below this
    static constexpr int brkGuard = 180;
    static constexpr int sfxTypeIceGuard = 4;  // guard sound kind of ice armour
    static int icePieceF;                      // first of the three ice-piece frames of the effect sprite
    int left = 0, right = 0;                   // bounds of the playable area along x
    double sclX2 = 0;                          // right edge of the view
    std::vector<bool> grpForBoss;              // by story group: a boss group
    // A one-shot effect of the shared effect sprite at a stage point; null when none was made.
    Obj* AddObjT(int fi, int x, int z, int y, int facing, double scale, const std::string* blend,
                 bool intoObjZ, bool noRepeat = false);

    // --- character physics and reuse: gravity, ground friction, the reuse list
    double gravity = 7;
    double friction = 1.6;
    double frictionZ = 1.05;
    // Puts a character up for reuse: out of play (ClearLinksTo), cleared by its Reset, then at the
    // end of objRecy.
    void AddObjToObjRecy(ObjH& o);

    // --- dust and burn smoke: frames of the effect sprite (the world's set-up finds them by label)
    // and how the puffs are drawn
    static inline int dustF = 0;
    static inline int burnSmokeF = 0;
    static inline const std::string* dustBlend = nullptr;  // plain drawing
    static inline bool dustZ = true;                       // sorted in depth with the objects

    // --- death and mount re-spawn: the soldiers' re-spawn queue, the live-object list
    int winWaitC = 0;                      // ticks to wait after a win; 0 while no result is pending
    std::array<int, 4> rebornQueueTime{};  // by team: clock of the latest queued soldier re-spawn
    // Puts the object into the live-object list obj (once); it keeps its place in objZ.
    void AddObjToObj(Obj& o);
    // Takes the object out of obj only; it stays in objZ.
    void RemoveObjFromObj(Obj& o);

    // --- story character spawn: the view, the stage's walkable band, objects by id, special mounts
    double sclX = 0;                                   // left edge of the view
    std::shared_ptr<Data::Bg> bg;                      // the stage; null: the default walkable band
    std::unordered_map<std::string, Obj*> objHash;     // objects in play by id
    int total_dragon = 0;                              // special mounts staged so far
    int last_dragon_time = 0;                          // clock of the last special mount
    // Makes a character of the sprite id at (x, z) with the facing and name, puts it in play (obj,
    // objZ, objHash) and returns it; null when the sprite is unknown.
    ObjH* CreateObjH(const std::string& sptId, int team, int con, int cid, int x, int z, int facing,
                     const std::string& name);

    // --- defeat, backups and re-spawn: parking, story groups and potions, army troops, the
    // fallen-hero notice (Defeat_pending.cpp)
    // Takes the object out of play in the depth list: marks it deleted, drops its id entry and
    // removes it from objZ at index (-1: the first match from the end). obj is left alone.
    void RemoveObjFromObjZ(Obj& o, int index);
    static constexpr int brkStart = 120;  // a guard break's countdown starts here
    int storyEffect = 0;                  // the story effect in progress; 7034 the blinking notice
    bool need_check_enemy = false;        // asks the victory check to look at the enemy side again
    bool need_check_human = false;        // the same for the player's side
    std::vector<int> grpReserved;         // by story group: the reserve still to come
    int last_hire_t = -1;                 // tick of the last hire sound
    int last_red_potion = 0, last_blue_potion = 0, last_puppet_hp = 0;  // tick of each last drop
    // Extra lives for the hireable story characters of the team after a backup came in.
    void PlusLifesAfterDead(int team);
    // An item of the common item sprite at a stage point, in obj and objZ; null when none was made.
    Obj* AddObjI(int agi, int ai, int x, int z, int y, int facing, int team);
    // Army battles, one entry per army team.
    static inline std::vector<bool> bt_lose;
    static inline std::vector<std::vector<std::shared_ptr<Data::Bt_troop>>> bt_troop;
    static inline std::vector<std::vector<std::string>> bt_hire_id;
    static inline std::vector<int> bt_hired_no;
    // The army's last orders: command group 2, and (suffix _half) command group 1.
    static inline int last_command_ai = 0, last_command_x = 0, last_command_y = 0, last_command_r = 0;
    static inline int last_command_ai_half = 0, last_command_x_half = 0, last_command_y_half = 0,
                      last_command_r_half = 0;
    // The fallen-hero notice: cached text pictures (entry 7 is the notice's), its text and look.
    static inline std::vector<std::shared_ptr<rt::BitmapData>> bmp;
    static inline std::string blinktext;
    static inline std::uint32_t blinkcolor = 16777215;
    static inline bool blinkhtml = false;

  private:
    // One arena per kind; an object stays at its address until the world is released.
    std::vector<std::unique_ptr<Obj>> arenaObj_;
    std::vector<std::unique_ptr<ObjH>> arenaObjH_;
    std::vector<Obj*> registry_;
};

}  // namespace Game
