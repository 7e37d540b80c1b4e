#include "rt/device/DeviceLog.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "rt/storage/Paths.h"
#include "rt/system/Log.h"

namespace rt {

std::string DeviceLog::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string DeviceLog::number(double value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

bool DeviceLog::append(const std::string& file, const std::vector<std::string>& fields) {
    namespace fs = std::filesystem;
    fs::path dir = Paths::dataDir();
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::ofstream out(dir / file, std::ios::app | std::ios::binary);
    if (!out) {
        trace("Device services: cannot write " + (dir / file).string());
        return false;
    }
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line += '\t';
        line += escape(fields[i]);
    }
    line += '\n';
    out << line;
    out.flush();
    if (!out) {
        trace("Device services: cannot write " + (dir / file).string());
        return false;
    }
    return true;
}

}  // namespace rt
