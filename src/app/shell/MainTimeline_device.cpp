// The device profile: from the runtime's operating-system text and screen density, once at start-up,
// the density the game lays out for, whether the device is an iPad, which screens switch the stage
// quality while they draw, and the scales at which pictures, backgrounds and sprite frames are made.
// A model the table does not know keeps the defaults (the desktop is such a model).
#include <string_view>

#include "Data/G.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/device/Capabilities.h"

namespace Tollvane_fla {

using Data::G;

namespace {

struct ModelRule {
    std::vector<std::string_view> texts;  // the rule applies when the os text contains one of these
    double pic_r, bg_r0;
    bool draw_ren;
    double ren_r;
    int mapC;
};

// Tried in order; the first rule whose text is found applies.
const ModelRule kModelRules[] = {
    {{"iPhone3,"}, 2, 4, true, 2, 8},
    {{"iPhone4,", "iPad2,", "iPod5,"}, 1.414, 3, true, 2, 33},
    {{"iPad3,1", "iPad3,2", "iPad3,3"}, 1, 2, true, 1.414, 22},
    {{"iPhone5,", "iPad3"}, 1, 2, true, 1.414, 11},
};

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

void MainTimeline::DeviceProfile() {
    run_on_Mac = false;
    dpi = rt::Capabilities::screenDPI();
    // Models whose reported density is not their screen's.
    if (device == "iPad2,5" || device == "iPad2,6" || device == "iPad2,7") dpi = 163;
    if (device == "iPad4,4" || device == "iPad4,5") dpi = 326;
    ipad = contains(os, "iPad");

    cl_q = false;
    gs_q = false;
    gm_q = true;
    hl_q = false;
    G::pic_r = 1;
    G::bg_r0 = 2;
    G::draw_ren = true;
    G::ren_r = 1;
    Game::World::mapC_ = 11;
    for (const ModelRule& rule : kModelRules) {
        bool found = false;
        for (std::string_view text : rule.texts) found = found || contains(os, text);
        if (!found) continue;
        G::pic_r = rule.pic_r;
        G::bg_r0 = rule.bg_r0;
        G::draw_ren = rule.draw_ren;
        G::ren_r = rule.ren_r;
        Game::World::mapC_ = rule.mapC;
        cl_q = gs_q = gm_q = hl_q = false;
        break;
    }
}

}  // namespace Tollvane_fla
