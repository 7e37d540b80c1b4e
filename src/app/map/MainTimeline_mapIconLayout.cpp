// Where the mode icons stand on the act pictures: per act and icon slot, the icon's centre as
// fractions of the map area left of the detail box and between the title bars, and whether the slot
// has an icon. The act pictures are drawn around these places.
#include "app/shell/MainTimeline.h"

namespace Tollvane_fla {

namespace {

// Icons 0 to 11 of each act; 12 to 14 stand at 0.
constexpr double kX[8][12] = {
    {0.23, 0.78, 0.55, 0.84, 0.54, 0.69, 0.6, 0.32, 0.18, 0.4, 0.6, 0.8},
    {0.13, 0.73, 0.46, 0.85, 0.17, 0.3, 0.61, 0.36, 0.2, 0.4, 0.6, 0.8},
    {0.2, 0.43, 0.61, 0.85, 0.43, 0.69, 0.27, 0.14, 0.2, 0.4, 0.6, 0.8},
    {0.2, 0.55, 0.28, 0.82, 0.42, 0.62, 0.12, 0.86, 0.2, 0.4, 0.6, 0.8},
    {0.68, 0.56, 0.84, 0.81, 0.18, 0.37, 0.16, 0.56, 0.2, 0.4, 0.6, 0.8},
    {0.43, 0.14, 0.23, 0.86, 0.75, 0.45, 0.44, 0.71, 0.2, 0.4, 0.6, 0.8},
    {0.2, 0.24, 0.64, 0.88, 0.1, 0.48, 0.7, 0.3, 0.2, 0.4, 0.6, 0.8},
    {0.2, 0.24, 0.64, 0.88, 0.1, 0.48, 0.7, 0.3, 0.2, 0.4, 0.6, 0.8},
};
constexpr double kY[8][12] = {
    {0.28, 0.6, 0.83, 0.21, 0.35, 0.41, 0.5, 0.63, 0.27, 0.75, 0.75, 0.75},
    {0.18, 0.7, 0.54, 0.4, 0.62, 0.21, 0.26, 0.85, 0.75, 0.75, 0.75, 0.75},
    {0.25, 0.48, 0.18, 0.37, 0.84, 0.64, 0.19, 0.66, 0.75, 0.75, 0.75, 0.75},
    {0.25, 0.76, 0.55, 0.22, 0.17, 0.45, 0.26, 0.72, 0.75, 0.75, 0.75, 0.75},
    {0.37, 0.59, 0.75, 0.27, 0.2, 0.42, 0.71, 0.17, 0.75, 0.75, 0.75, 0.75},
    {0.49, 0.17, 0.55, 0.17, 0.82, 0.28, 0.78, 0.5, 0.75, 0.75, 0.75, 0.75},
    {0.25, 0.15, 0.71, 0.56, 0.53, 0.43, 0.18, 0.77, 0.75, 0.75, 0.75, 0.75},
    {0.25, 0.15, 0.71, 0.56, 0.53, 0.43, 0.18, 0.77, 0.75, 0.75, 0.75, 0.75},
};

}  // namespace

double MainTimeline::MapIconX(int act, int icon) {
    return act >= 0 && act < 8 && icon >= 0 && icon < 12 ? kX[act][icon] : 0;
}

double MainTimeline::MapIconY(int act, int icon) {
    return act >= 0 && act < 8 && icon >= 0 && icon < 12 ? kY[act][icon] : 0;
}

// Act 0 has the tutorial, duel, mission, story, battle and training; acts 1 to 6 every mode but the
// tutorial; the closing page none.
bool MainTimeline::MapIconShown(int act, int icon) {
    if (act == 0) return (icon >= 0 && icon <= 4) || icon == 7;
    if (act >= 1 && act <= 6) return icon >= 1 && icon <= 7;
    return false;
}

void MainTimeline::InitMapIconLayout() {
    icon_x.assign(8 * icon_no, 0);
    icon_y.assign(8 * icon_no, 0);
    icon_a.assign(8 * icon_no, "n");
    for (int act = 0; act < 8; ++act)
        for (int icon = 0; icon < icon_no; ++icon) {
            const std::size_t k = static_cast<std::size_t>(act * icon_no + icon);
            icon_x[k] = MapIconX(act, icon);
            icon_y[k] = MapIconY(act, icon);
            icon_a[k] = std::string(1, MapIconShown(act, icon) ? 'a' : 'n');
        }
}

}  // namespace Tollvane_fla
