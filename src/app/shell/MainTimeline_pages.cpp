// The page table: which screen runs on each page. The battle page is not here: the frame handler
// drives it itself (set-up steps, then the paced battle updates).
#include <algorithm>

#include "app/shell/MainTimeline.h"

namespace Tollvane_fla {

const std::vector<MainTimeline::Page>& MainTimeline::Pages() {
    // One line per page: its id, its name in the debug lines, its screen's run function.
    static const std::vector<Page> pages = {
        {c_gamemap, "World map", &MainTimeline::GameMapRun},
        {c_gamesetup, "Battle set-up", &MainTimeline::GameSetupRun},
        {c_herolist, "Heroes", &MainTimeline::HeroListRun},
        {c_cardlist, "Cards", &MainTimeline::CardListRun},
        {c_options, "Options", &MainTimeline::OptionsRun},
        {c_cover, "Title", &MainTimeline::CoverRun},
        {c_to_play, "To battle", &MainTimeline::ToPlayRun},
        {c_summary, "Battle summary", &MainTimeline::SummaryRun},
        {c_askname, "Display name", &MainTimeline::EnterDisplayName},
        {c_askcode, "Friend's code", &MainTimeline::AskCodeRun},
        {c_referfriend, "Refer a friend", &MainTimeline::ReferFriendsRun},
        {c_referhowitworks, "How referrals work", &MainTimeline::ReferHowItWorksRun},
        {c_friendlist, "Friends", &MainTimeline::FriendListRun},
        {c_tutorial, "Tutorial", &MainTimeline::TutorialRun},
    };
    return pages;
}

const MainTimeline::Page* MainTimeline::FindPage(int id) {
    const auto& pages = Pages();
    auto it = std::find_if(pages.begin(), pages.end(), [id](const Page& p) { return p.id == id; });
    return it == pages.end() ? nullptr : &*it;
}

void MainTimeline::RunPage() {
    // The referral screens return to the map, whichever page opened them.
    if (page == c_referfriend || page == c_referhowitworks) referfriend_return_page = c_gamemap;
    const Page* entry = FindPage(page);
    // A page id that no screen has runs nothing.
    if (!entry) return;
    if (page_run)
        page_run(*entry);
    else
        (this->*entry->run)();
}

}  // namespace Tollvane_fla
