// G: the debug log.
#include "Data/G.h"

namespace Data {

void G::log(const std::string& message) {
    if (!log_text) return;
    (void)message;
}

}  // namespace Data
