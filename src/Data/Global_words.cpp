// Global: the word table of the battle texts, English and traditional Chinese.
#include "Data/GameContent.h"
#include "Data/Global.h"

namespace Data {

void Global::InitWordTable() {
    langWords.clear();
}

}  // namespace Data
