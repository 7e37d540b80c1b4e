// MainTimeline: the special-move tables of the start-up.
#include "app/shell/MainTimeline.h"

namespace Tollvane_fla {

void MainTimeline::InitMoveTables() {
    mo_name = MoveTables::names();
    mo_req = MoveTables::notes();
    moMP = MoveTables::mpCosts();
    moHP = MoveTables::hpCosts();
    mosb = MoveTables::actions();
    mosa = MoveTables::groupFlags();
    mosi = MoveTables::icons();
}

}  // namespace Tollvane_fla
