/*
 * Holds the alias list and the mutex that guards it, built on first call.
 */
#include "Data/AMF_util.h"

namespace Data {

std::vector<std::string> AMF_util::registeredClasses;

std::mutex& AMF_util::registrationMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace Data
