#include "SourceLine.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace contentgen {

bool SourceLine::has(const std::string& word) const {
    for (const auto& w : words)
        if (w == word) return true;
    return false;
}

bool SourceLine::hasKey(const std::string& key) const {
    for (const auto& p : pairs)
        if (p.first == key) return true;
    return false;
}

const std::string& SourceLine::text(const std::string& key) const {
    for (const auto& p : pairs)
        if (p.first == key) return p.second;
    fail("missing " + key + "=");
}

std::string SourceLine::text(const std::string& key, const std::string& fallback) const {
    return hasKey(key) ? text(key) : fallback;
}

double SourceLine::toNumber(const std::string& value) const {
    const char* begin = value.c_str();
    char* end = nullptr;
    const double d = std::strtod(begin, &end);
    if (value.empty() || end != begin + value.size() || !std::isfinite(d)) fail("not a number: " + value);
    return d;
}

double SourceLine::number(const std::string& key) const {
    return toNumber(text(key));
}

double SourceLine::number(const std::string& key, double fallback) const {
    return hasKey(key) ? number(key) : fallback;
}

int SourceLine::integer(const std::string& key, int fallback) const {
    const double d = number(key, fallback);
    if (d != std::floor(d) || std::fabs(d) > 1e9) fail(key + " must be a whole number");
    return static_cast<int>(d);
}

std::vector<std::string> SourceLine::all(const std::string& key) const {
    std::vector<std::string> out;
    for (const auto& p : pairs)
        if (p.first == key) out.push_back(p.second);
    return out;
}

const std::string& SourceLine::word(std::size_t n) const {
    if (n >= words.size()) fail(keyword + " needs at least " + std::to_string(n + 1) + " word(s)");
    return words[n];
}

void SourceLine::fail(const std::string& message) const {
    throw std::runtime_error(where + ": " + message);
}

std::pair<double, double> SourceLine::pairOf(const std::string& value) const {
    const auto comma = value.find(',');
    if (comma == std::string::npos) fail("expected two numbers a,b: " + value);
    return {toNumber(value.substr(0, comma)), toNumber(value.substr(comma + 1))};
}

void SourceLine::stripComment(std::string& raw) {
    for (std::size_t i = 0; i < raw.size(); ++i)
        if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
            raw.erase(i);
            return;
        }
}

std::vector<SourceLine> SourceLine::readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::vector<SourceLine> lines;
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        stripComment(raw);
        std::istringstream tokens(raw);
        std::string token;
        SourceLine line;
        line.where = path.filename().string() + ":" + std::to_string(number);
        while (tokens >> token) {
            if (line.keyword.empty()) {
                line.keyword = token;
            } else if (const auto eq = token.find('='); eq != std::string::npos && eq > 0) {
                line.pairs.emplace_back(token.substr(0, eq), token.substr(eq + 1));
            } else {
                line.words.push_back(token);
            }
        }
        if (!line.keyword.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace contentgen
