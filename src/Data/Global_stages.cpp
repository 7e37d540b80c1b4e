// Global: the campaign table.
#include "Data/GameContent.h"
#include "Data/Global.h"

namespace Data {

void Global::InitStageSetting() {
    stage_setting.clear();
}

}  // namespace Data
