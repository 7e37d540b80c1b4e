// Stand-ins for operations of other parts that the player slots, the key set-up and the game pad
// call before those parts exist. Each does the least its callers need; the work that builds the
// real one replaces it.
#include "Data/Global.h"

namespace Data {

// The progression work recomputes the power values of every hero of pow from its stars, level and
// base strength; nothing here reads them yet.
void Global::InitPow() {}

}  // namespace Data
