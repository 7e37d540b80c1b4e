// The fields of Global that the sprite and animation data keep.
#include "Data/Global.h"

namespace Data {

bool Global::nowSaving = false;
int Global::gL = -1;
int Global::gJ = -1;
int Global::gX = 0;
int Global::gY = 0;

void Global::CountTimeStart(const std::string&) {}
void Global::CountTimeEnd(const std::string&) {}

}  // namespace Data
