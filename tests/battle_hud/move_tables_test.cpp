// The start-up's special-move tables: one entry per hero of the roster in every table, the moves of
// a hero in the same order in each, the group flags as five digits, the notes of three heroes.
#include <gtest/gtest.h>

#include "Data/GameContent.h"
#include "app/shell/MainTimeline.h"

namespace {

using Data::GameContent;
using Tollvane_fla::MainTimeline;

TEST(MoveTables, EveryHeroHasItsMovesInEveryTable) {
    MainTimeline app;
    EXPECT_EQ(app.mosb.size(), 22u);
    std::size_t moves = 0;
    for (int n = 1; n <= GameContent::kHeroCount; ++n) {
        const std::string id = GameContent::heroId(n);
        ASSERT_TRUE(app.mosb.contains(id)) << id;
        const std::size_t count = app.mosb.at(id).size();
        EXPECT_GE(count, 2u) << id;
        EXPECT_LE(count, 4u) << id;
        EXPECT_EQ(app.mosi.at(id).size(), count) << id;
        EXPECT_EQ(app.mosa.at(id).size(), count) << id;
        EXPECT_EQ(app.moMP.at(id).size(), count) << id;
        EXPECT_EQ(app.moHP.at(id).size(), count) << id;
        EXPECT_EQ(app.mo_name.at("en").at(id).size(), count) << id;
        EXPECT_EQ(app.mo_name.at("b5").at(id).size(), count) << id;
        for (const auto& flags : app.mosa.at(id)) EXPECT_EQ(flags.size(), 5u) << id;
        moves += count;
    }
    // The rows of the table hold 65 moves.
    EXPECT_EQ(moves, 65u);
    EXPECT_EQ(app.mo_name.size(), 2u);
}

TEST(MoveTables, RowsAsWritten) {
    MainTimeline app;
    const std::string first = GameContent::heroId(1), fourth = GameContent::heroId(4);
    EXPECT_EQ(app.mosb.at(first), (std::vector<std::string>{"ball1", "redcol", "laser"}));
    EXPECT_EQ(app.mo_name.at("en").at(first)[2], "Final Demonic Canon");
    EXPECT_EQ(app.moHP.at(fourth), (std::vector<int>{0, 25, 15, 0}));
    EXPECT_EQ(app.mosi.at(fourth), (std::vector<int>{1, 10, 11, 18}));
    // 11000: only in groups 0 and 1; 11110: in every group but 4.
    const std::string second = GameContent::heroId(2), eighth = GameContent::heroId(8);
    EXPECT_EQ(app.mosa.at(second)[0], (std::vector<int>{1, 1, 0, 0, 0}));
    EXPECT_EQ(app.mosa.at(eighth)[2], (std::vector<int>{1, 1, 1, 1, 0}));
    // Rows 3, 6 and 15 share their first moves, each under its own hero.
    for (int n : {3, 6, 15}) {
        const std::string id = GameContent::heroId(n);
        EXPECT_EQ(app.mosb.at(id)[0], "ball") << id;
        EXPECT_EQ(app.mo_name.at("b5").at(id)[1], "昇龍斬") << id;
    }
    // Notes for three heroes only; the other moves of those heroes have none.
    EXPECT_EQ(app.mo_req.at("en").size(), 3u);
    EXPECT_EQ(app.mo_req.at("en").at(GameContent::heroId(16))[1], "Requirement: Grabbing");
    EXPECT_EQ(app.mo_req.at("b5").at(GameContent::heroId(13))[3], "HP最多回復至50%");
    EXPECT_EQ(app.mo_req.at("en").at(GameContent::heroId(5))[0], "");
    // Built again, the tables are the same.
    app.mosb.clear();
    app.InitMoveTables();
    EXPECT_EQ(app.mosb.size(), 22u);
}

}  // namespace
