#pragma once
// One line of a content source file: a keyword, bare words and key=value pairs in written order.
// Source files are plain text; "#" at the start of a line or after a space starts a comment; blank
// lines are skipped.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace contentgen {

struct SourceLine {
    std::string where;  // "file:line", for error messages
    std::string keyword;
    std::vector<std::string> words;                          // bare words after the keyword
    std::vector<std::pair<std::string, std::string>> pairs;  // key=value, in order (keys may repeat)

    bool has(const std::string& word) const;
    bool hasKey(const std::string& key) const;
    // The value of the first pair with this key; throws naming the line when it is missing.
    const std::string& text(const std::string& key) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    double number(const std::string& key) const;
    double number(const std::string& key, double fallback) const;
    int integer(const std::string& key, int fallback) const;
    // Every value of a repeated key.
    std::vector<std::string> all(const std::string& key) const;
    // The n-th bare word; throws naming the line when it is missing.
    const std::string& word(std::size_t n) const;
    [[noreturn]] void fail(const std::string& message) const;

    // Reads a whole source file; throws std::runtime_error when it cannot be read.
    static std::vector<SourceLine> readFile(const std::filesystem::path& path);
    // Cuts a "#" comment off a raw line: "#" starts one at the start of a line or after a space or
    // tab (colours are written =#rrggbb).
    static void stripComment(std::string& raw);
    // Parses "a,b" (two numbers); throws naming the line on anything else.
    std::pair<double, double> pairOf(const std::string& value) const;
    double toNumber(const std::string& value) const;
};

}  // namespace contentgen
