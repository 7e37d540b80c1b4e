#pragma once
// One stage of the campaign table (Global::stage_setting[act][mode][stage]). The table stores each
// entry as a list of positions; campaign entries have 8 positions (9 for army battles that assign
// armies), while the placeholder acts hold shorter entries: 6 positions, or none at all (`blank`).
// Positions 6 to 8 are therefore optional, and position 4 is one rule code or a list of codes.
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Data {

struct StageEntry {
    // A stage rule code: one code, or a list of codes that all apply.
    using RuleCode = std::variant<int, std::vector<int>>;

    bool blank = false;  // an entry with no positions at all

    int hero_no = 0;         // 0: heroes the player fields
    int nominal_level = 0;   // 1: nothing reads it; it keeps the later positions in place
    int unlock_mode = -1;    // 2: -1 none, -2 the act's story stage, else the mode whose clearing opens it
    int unlock_stage = -1;   // 3: 1-based stage of unlock_mode that must be cleared (or -1 / -2)
    RuleCode rule_code = 0;  // 4
    std::vector<std::string> enemy_ids;              // 5: computer side, in order; ids may repeat
    std::optional<std::vector<std::string>> troops;  // 6: formation strings
    std::optional<std::vector<std::string>> bg_ids;  // 7: stage ids
    std::optional<std::vector<int>> enemy_teams;     // 8: army of each enemy id

    // Number of positions the entry holds (0, 6, 7, 8 or 9).
    int length() const {
        if (blank) return 0;
        if (enemy_teams) return 9;
        if (bg_ids) return 8;
        if (troops) return 7;
        return 6;
    }
    bool has(int position) const { return position >= 0 && position < length(); }

    // The codes of position 4 in order (a list of one for a single code).
    std::vector<int> ruleCodes() const {
        if (const int* one = std::get_if<int>(&rule_code)) return {*one};
        return std::get<std::vector<int>>(rule_code);
    }
    // The first stage id of position 7, or null when the entry has none.
    std::optional<std::string> firstBg() const {
        if (!bg_ids || bg_ids->empty()) return std::nullopt;
        return bg_ids->front();
    }
};

}  // namespace Data
