/*
 * Turns fields into one tab-separated line and appends it to a file in the data folder. Fields are
 * escaped before they are joined, so a raw tab in the line is always a separator and the raw line
 * break always its end.
 */
#include "rt/device/DeviceLog.h"

#include <errno.h>
#include <unistd.h>

#include <charconv>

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
    // Without a format or precision, to_chars gives the shortest text that reads back as the same
    // double, whatever the locale.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

bool DeviceLog::append(const std::string& file, const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line += '\t';
        line += escape(fields[i]);
    }
    line += '\n';
    // One write of the whole line to a file of the data folder itself, never through a link.
    const int fd = Paths::openDataFile(file, Paths::Write::Append);
    bool ok = fd >= 0;
    // write may take only part of the line, so done marks where the next call continues. An
    // interrupted call is repeated; another error or a zero count ends the loop as a failure.
    for (std::size_t done = 0; ok && done < line.size();) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (!ok) trace("Device services: cannot write " + Paths::dataDir() + "/" + file);
    return ok;
}

}  // namespace rt
