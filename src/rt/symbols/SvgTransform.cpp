/*
 * Turns the text of an SVG transform list into one Matrix. SvgTransform::parse walks the string
 * with a single position, reads a function name, lets readArgs collect the numbers in parentheses,
 * and folds each function's matrix into a running total. Any unreadable part drops the total
 * gathered so far and yields the identity.
 */
#include "rt/symbols/SvgTransform.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace rt {

namespace {

bool isSep(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',';
}

// Reads up to six numbers between '(' and ')'.
bool readArgs(std::string_view s, std::size_t& pos, std::vector<double>& args) {
    args.clear();
    while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
    if (pos >= s.size() || s[pos] != '(') return false;
    ++pos;
    for (;;) {
        while (pos < s.size() && isSep(s[pos])) ++pos;
        if (pos >= s.size()) return false;
        if (s[pos] == ')') {
            ++pos;
            return true;
        }
        std::size_t start = pos;
        while (pos < s.size() && !isSep(s[pos]) && s[pos] != ')') ++pos;
        std::string num(s.substr(start, pos - start));
        // std::from_chars does not accept a leading plus sign.
        if (!num.empty() && num[0] == '+') num.erase(0, 1);
        double v = 0;
        auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
        // The whole token must be consumed, so "10px" fails; from_chars also reads "inf" and
        // "nan", which the finite test turns away.
        if (ec != std::errc() || end != num.data() + num.size() || !std::isfinite(v)) return false;
        if (args.size() >= 6) return false;
        args.push_back(v);
    }
}

}  // namespace

Matrix SvgTransform::parse(std::string_view s, bool* ok) {
    if (ok) *ok = true;
    Matrix total;
    std::size_t pos = 0;
    std::vector<double> args;
    auto fail = [&] {
        if (ok) *ok = false;
        return Matrix();
    };
    for (;;) {
        while (pos < s.size() && isSep(s[pos])) ++pos;
        if (pos >= s.size()) break;
        std::size_t start = pos;
        while (pos < s.size() && std::isalpha(static_cast<unsigned char>(s[pos]))) ++pos;
        std::string_view name = s.substr(start, pos - start);
        if (!readArgs(s, pos, args)) return fail();
        const std::size_t n = args.size();
        Matrix t;
        constexpr double kRad = std::numbers::pi / 180.0;
        if (name == "matrix" && n == 6) {
            t = Matrix(args[0], args[1], args[2], args[3], args[4], args[5]);
        } else if (name == "translate" && (n == 1 || n == 2)) {
            t.tx = args[0];
            t.ty = n == 2 ? args[1] : 0;
        } else if (name == "scale" && (n == 1 || n == 2)) {
            t.a = args[0];
            // A single factor scales both axes.
            t.d = n == 2 ? args[1] : args[0];
        } else if (name == "rotate" && (n == 1 || n == 3)) {
            const double r = args[0] * kRad;
            const double cs = std::cos(r), sn = std::sin(r);
            t = Matrix(cs, sn, -sn, cs, 0, 0);
            if (n == 3) {
                // rotate(a, cx, cy) = translate(cx, cy) rotate(a) translate(-cx, -cy)
                const double cx = args[1], cy = args[2];
                // The centre must map to itself: rotate(90, 10, 0) gives tx = 10 and ty = -10, so
                // (10, 0) turns to (0, 10) and lands back on (10, 0).
                t.tx = cx - cs * cx + sn * cy;
                t.ty = cy - sn * cx - cs * cy;
            }
        } else if (name == "skewX" && n == 1) {
            t.c = std::tan(args[0] * kRad);
        } else if (name == "skewY" && n == 1) {
            t.b = std::tan(args[0] * kRad);
        } else {
            return fail();
        }
        // The list so far acts after this function: total = t, then total.
        total = t.then(total);
    }
    return total;
}

}  // namespace rt
