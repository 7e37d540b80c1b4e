#include "Data/AMF_util.h"

namespace Data {

std::vector<std::string> AMF_util::registeredClasses;

}  // namespace Data
