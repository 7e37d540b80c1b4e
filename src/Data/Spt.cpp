// The sprite model's class-level state and the skeleton tables of the sprite types.
#include "Data/Spt.h"

#include <algorithm>
#include <cctype>

namespace Data {

// Doubles both axes without a shift: (10, 5) becomes (20, 10).
rt::Matrix Spt::Mrx(2, 0, 0, 2, 0, 0);
std::shared_ptr<Spt> Spt::globalSpt;
std::shared_ptr<Spt> Spt::itemSpt;
std::shared_ptr<rt::BitmapData> Spt::frameBitmapData;
rt::Matrix Spt::c_matrix;
std::int32_t Spt::searchingResultAgi = -1;
std::int32_t Spt::searchingResultAti = -1;
std::int32_t Spt::searchingResultAi = -1;
bool Spt::dbWarningShown = false;
std::array<std::optional<std::string>, Spt::kLoaderSlots + 1> Spt::loadingURLs;
std::filesystem::path Spt::resaveFolder;
// These three tables are empty until InitStaticData runs; their key is the sprite type.
std::map<std::int32_t, std::vector<LimbLink>> Spt::limbLinkage;
std::map<std::int32_t, std::vector<std::int32_t>> Spt::defaultLimbOrder;
std::map<std::int32_t, std::vector<std::int32_t>> Spt::defaultLimbPic;

bool Spt::IsPlainId(const std::string& id) {
    // Accepts 1 to 64 letters, digits, underscores and hyphens; dots, slashes and spaces are
    // refused, so an accepted id cannot hold a path.
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

// Rebuilds the skeleton tables of the four types. Parents must be listed first, since a link hangs
// its limb on one that an earlier row placed: {1, 2, 5} comes before {5, 1, 6}. The first row
// joins the root to itself.
void Spt::InitStaticData() {
    // HUMAN: the chest is the root; every limb hangs by its joint 0 on a joint of a limb placed earlier.
    // Each row: {fromLimb, fromJ, toLimb}.
    static const std::int32_t humanLinks[][3] = {
        {1, 0, 1},   {1, 1, 0},   {1, 4, 28}, {1, 4, 27},  {0, 1, 30},  {0, 0, 31},  {0, 2, 32},  {1, 2, 4},
        {1, 2, 5},   {5, 1, 6},   {6, 1, 7},  {6, 1, 8},   {7, 1, 20},  {20, 1, 21}, {7, 1, 41},  {1, 0, 22},
        {1, 0, 23},  {1, 3, 9},   {1, 3, 10}, {10, 1, 11}, {11, 1, 12}, {11, 1, 13}, {12, 1, 24}, {24, 1, 25},
        {12, 1, 42}, {1, 0, 26},  {1, 0, 29}, {1, 0, 3},   {3, 1, 14},  {14, 1, 15}, {15, 1, 16}, {3, 2, 17},
        {17, 1, 18}, {18, 1, 19}, {1, 0, 33}, {3, 0, 34},  {6, 0, 35},  {11, 0, 36}, {15, 0, 37}, {18, 0, 38},
        {16, 0, 39}, {19, 0, 40}, {1, 0, 43}, {1, 0, 44}};
    // Names each slot from 0 to 44 once, including slot 2, which no link places.
    static const std::int32_t humanOrder[] = {30, 28, 29, 27, 12, 10, 11, 36, 24, 13, 42, 25, 26, 3,  34,
                                              17, 19, 40, 18, 38, 14, 16, 39, 15, 37, 2,  1,  33, 9,  0,
                                              23, 32, 31, 5,  4,  7,  6,  35, 20, 8,  41, 21, 22, 43, 44};
    // Default picture of each human slot 0..44; -1: none.
    static const std::int32_t humanPic[] = {1, 4, 4, 4, 0, 4, 4, 5,  5, 1, 0, 0,  7, 7,  2,
                                            2, 2, 2, 2, 5, 0, 0, -1, 0, 0, 0, -1, 0, 0,  0,
                                            1, 2, 2, 4, 0, 4, 0, 0,  0, 2, 5, 0,  0, -1, -1};
    // HORSE: slot 1 is the root; 16 of its 29 slots are linked.
    static const std::int32_t horseLinks[][3] = {
        {1, 0, 1}, {1, 1, 0}, {0, 1, 9},   {1, 2, 5},   {1, 3, 10},  {1, 4, 14},  {1, 5, 17},  {1, 6, 28},
        {5, 1, 6}, {6, 1, 7}, {10, 1, 11}, {11, 1, 12}, {14, 1, 15}, {15, 1, 16}, {17, 1, 18}, {18, 1, 19}};
    // Holds exactly the 16 slots that horseLinks places, so unlinked ones such as 2 are absent.
    static const std::int32_t horseOrder[] = {28, 18, 17, 19, 11, 10, 12, 15, 16, 6, 7, 1, 14, 5, 0, 9};

    auto fill = [](std::int32_t type, const auto& links, const auto& order) {
        auto& l = limbLinkage[type];
        // Emptied first because push_back appends: a second call would otherwise double the links.
        l.clear();
        // The rows leave out toJ, which is 0 throughout.
        for (const auto& row : links) l.push_back(LimbLink{row[0], row[1], row[2], 0});
        auto& o = defaultLimbOrder[type];
        o.assign(std::begin(order), std::end(order));
    };

    fill(HUMAN, humanLinks, humanOrder);
    defaultLimbPic[HUMAN].assign(std::begin(humanPic), std::end(humanPic));

    // A skeleton of one slot: slot 0 is the root, linked to itself.
    static const std::int32_t oneLink[][3] = {{0, 0, 0}};
    static const std::int32_t oneOrder[] = {0};
    fill(ITEM, oneLink, oneOrder);
    defaultLimbPic[ITEM] = {0};
    fill(EFFECT, oneLink, oneOrder);
    defaultLimbPic[EFFECT] = {0};

    fill(HORSE, horseLinks, horseOrder);
    // One entry per slot 0 to 28, linked or not, so a slot number can index the vector directly;
    // every slot starts with picture 0.
    defaultLimbPic[HORSE].assign(29, 0);
}

}  // namespace Data
