#pragma once
// Appends the lines that the desktop device services write instead of acting (notifications, shares,
// opened links) to files in the data folder.
#include <string>
#include <vector>

namespace rt {

class DeviceLog {
  public:
    // Appends one line of tab-separated fields to file (a name in the data folder), escaping tabs,
    // line breaks and backslashes inside the fields. Failures go to the debug log, never further.
    static bool append(const std::string& file, const std::vector<std::string>& fields);
    static std::string escape(const std::string& text);
    // A number without needless digits: 1704067200, 0.5.
    static std::string number(double value);
};

}  // namespace rt
