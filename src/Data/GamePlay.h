#pragma once
// GamePlay: the static state of the running match: its world, the player slots filled, the music rank,
// and the match's set-up (Init), update (Run), drawing (Draw) and music start (StartBgm).
#include <memory>
#include <optional>
#include <string>

#include "Data/Bt_troop.h"
#include "Game/world/World.h"

namespace rt {
class Stage;
}

namespace Data {

class GamePlay {
  public:
    GamePlay() = default;

    // The battle world of the match; null until a battle has been set up. Made by Init, released by
    // the next Init.
    static inline std::shared_ptr<Game::World> world;
    static inline std::shared_ptr<rt::Stage> ztage;
    static inline int manlist_i = 0;         // player slots filled; the slot the next hero takes
    static inline int bgm_rank_to_play = 0;  // music rank of the match, 0 to 2
    // Why the last Init failed; empty after a successful one.
    static inline std::string init_error;

    // Builds a new match from the current set-up on a world of w x h. Returns false, with the reason in
    // init_error and a line in the debug log, when the stage entry of the match is missing or
    // inconsistent or its stage is not loaded; heroes placed before that stay in the new world.
    static bool Init(int w, int h, const std::shared_ptr<rt::Stage>& stage);
    // One battle update: at most one tick (two while a drama is fast-forwarded), and only once the
    // keys of every player for the tick are known.
    static void Run();
    static void Draw();
    // Starts the match music once the set-up is over.
    static void StartBgm();

    // An enemy hero entry as the stage lists it, with the own-hero rule applied: a hero the player also
    // takes gets another look ("__3"; the variant hero "__4").
    static std::string OwnHeroEntry(const std::string& entry);
    // Splits the look suffix off an entry of at least five characters: "__3" gives "d", "__4" "e" and
    // "__0" "a"; any other entry keeps its text and has no look.
    struct HeroEntry {
        std::string id;
        std::optional<std::string> app;
    };
    static HeroEntry SplitAppearance(const std::string& entry);
    // The hero that has two sprite ids, and the hero the stage lists name with a look suffix.
    static std::string PairedHero();
    static std::string PairedHeroAlt();
    static std::string VariantHero();

  private:
    static bool PlacePlayerHeroes(double t, int& left, int& right);
    static bool PlaceEnemyHeroes(double t, int left, int right, int& rank);
    static int NewHeroZ();

  public:
    // --- army-battle set-up (GamePlay_battleMode.cpp)
    // Turns the freshly built world of an army battle into its starting position: battle type and
    // teams, each army's purse, troops and hire list from its troop string, buildings and flags
    // assigned, wild horses, and one hero troop per commander, mounted where the rules say.
    static void Init_BattleMode();
    static inline std::shared_ptr<Bt_troop> temptroop;  // the last hero troop made
};

}  // namespace Data
