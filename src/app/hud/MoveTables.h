#pragma once
// The special moves of the playable heroes, as the start-up builds them into the application
// object's tables: names and notes per language, MP and HP costs, the sprite action a pad button
// starts, the action groups it may be used in and its icon. Keys are the heroes' sprite ids; within
// a hero every table lists the moves in the same order.
#include <string>
#include <unordered_map>
#include <vector>

namespace Tollvane_fla {

struct MoveTables {
    using Names = std::unordered_map<std::string, std::unordered_map<std::string, std::vector<std::string>>>;
    using Ints = std::unordered_map<std::string, std::vector<int>>;
    using Actions = std::unordered_map<std::string, std::vector<std::string>>;
    using Flags = std::unordered_map<std::string, std::vector<std::vector<int>>>;

    // Language ("en", "b5"), then hero: the move names.
    static Names names();
    // Language, then hero: a note per move ("" where a move has none); three heroes only.
    static Names notes();
    static Ints mpCosts();
    static Ints hpCosts();
    static Actions actions();
    // Per move five 0/1 flags: flag k is 1 when the button may be used in action group k.
    static Flags groupFlags();
    static Ints icons();
};

}  // namespace Tollvane_fla
