/*
 * Converts between doubles, 32-bit integers and text by ECMAScript-like rules. The integer
 * conversions share one modulo 2^32 helper. Text is trimmed, stripped of its sign and then read as
 * hexadecimal, as the word Infinity or as a decimal literal, with NaN as the answer for malformed
 * input instead of an exception. Formatting takes the shortest digits that read back to the same
 * double and places the decimal point itself.
 */
#include "rt/value/Number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace rt {

namespace {

constexpr double kTwo32 = 4294967296.0;

// Truncated value modulo 2^32, in [0, 2^32).
std::uint32_t wrap32(double d) {
    // NaN and both infinities become 0; casting them to an integer would be undefined.
    if (!std::isfinite(d)) return 0;
    double t = std::trunc(d);
    if (t >= 0 && t < kTwo32) return static_cast<std::uint32_t>(t);
    // fmod keeps the sign of its first argument, so negative results are lifted by 2^32: -1
    // becomes 4294967295, while 4294967298.5 is truncated and becomes 2.
    double m = std::fmod(t, kTwo32);  // exact for doubles
    if (m < 0) m += kTwo32;
    if (m >= kTwo32) m = 0;  // cannot happen for exact fmod, kept for safety of the cast below
    return static_cast<std::uint32_t>(m);
}

bool isSpace(unsigned char c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0d);
}

// Length of a multi-byte white space character (no-break space, line/paragraph separator, BOM) at s.
std::size_t unicodeSpaceAt(std::string_view s, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    // The length tests come first in each condition, so a sequence cut off by the end of the text
    // is not read past it.
    if (i + 1 < s.size() && at(i) == 0xC2 && at(i + 1) == 0xA0) return 2;  // U+00A0
    if (i + 2 < s.size() && at(i) == 0xE2 && at(i + 1) == 0x80 && (at(i + 2) == 0xA8 || at(i + 2) == 0xA9))
        return 3;  // U+2028, U+2029
    if (i + 2 < s.size() && at(i) == 0xEF && at(i + 1) == 0xBB && at(i + 2) == 0xBF) return 3;  // U+FEFF
    return 0;
}

std::string_view trim(std::string_view s) {
    std::size_t b = 0;
    while (b < s.size()) {
        if (isSpace(static_cast<unsigned char>(s[b]))) {
            ++b;
            continue;
        }
        std::size_t n = unicodeSpaceAt(s, b);
        if (n == 0) break;
        b += n;
    }
    std::size_t e = s.size();
    while (e > b) {
        if (isSpace(static_cast<unsigned char>(s[e - 1]))) {
            --e;
            continue;
        }
        bool cut = false;
        // Going backwards the length of the last character is unknown, so both lengths are tried.
        // The match must be exactly n bytes long to end at e, and e >= b + n keeps it out of the
        // part already trimmed in front.
        for (std::size_t n : {2u, 3u}) {
            if (e >= b + n && unicodeSpaceAt(s, e - n) == n) {
                e -= n;
                cut = true;
                break;
            }
        }
        if (!cut) break;
    }
    return s.substr(b, e - b);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Parses an unsigned decimal literal: digits [. digits] [(e|E) [sign] digits]; NaN when malformed.
double parseDecimal(std::string_view s) {
    // The grammar is checked by hand because from_chars would also take words such as "inf" and
    // "nan" and would stop quietly at trailing text. "5." and ".5" pass, while "." and "1e" give
    // NaN.
    std::size_t i = 0, intDigits = 0, fracDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++fracDigits;
    }
    if (intDigits + fracDigits == 0) return std::numeric_limits<double>::quiet_NaN();
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < s.size() && isDigit(s[j])) ++j, ++expDigits;
        if (expDigits == 0) return std::numeric_limits<double>::quiet_NaN();
        i = j;
    }
    if (i != s.size()) return std::numeric_limits<double>::quiet_NaN();
    double value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // from_chars reports the same error for too large and too small and leaves value unset.
    // "1e400" has its first digit at exponent 0, and 0 + 400 > 0 gives infinity; "0.001e-400"
    // gives -3 - 400, hence 0.
    if (ec == std::errc::result_out_of_range) {
        // Decide between overflow and underflow from the position of the first significant digit.
        long firstSig = 0;  // decimal exponent of the first non-zero digit, roughly
        bool found = false;
        long pos = static_cast<long>(intDigits);
        for (std::size_t k = 0; k < s.size() && (isDigit(s[k]) || s[k] == '.'); ++k) {
            if (s[k] == '.') continue;
            --pos;
            if (s[k] != '0') {
                firstSig = pos;
                found = true;
                break;
            }
        }
        if (!found) return 0.0;
        long exp = 0;
        std::size_t e = s.find_first_of("eE");
        if (e != std::string_view::npos) {
            std::string_view ex = s.substr(e + 1);
            bool neg = !ex.empty() && ex[0] == '-';
            if (!ex.empty() && (ex[0] == '-' || ex[0] == '+')) ex.remove_prefix(1);
            for (char c : ex) {
                exp = exp * 10 + (c - '0');
                // Stops early so that a very long exponent cannot overflow the long.
                if (exp > 100000) break;
            }
            if (neg) exp = -exp;
        }
        return firstSig + exp > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::numeric_limits<double>::quiet_NaN();
    return value;
}

}  // namespace

std::int32_t detail::toInt32Wrapped(double d) {
    // Values from 2^31 up turn negative: 3000000000 becomes -1294967296.
    return static_cast<std::int32_t>(wrap32(d));  // modular conversion since C++20
}

std::uint32_t toUint32(double d) {
    return wrap32(d);
}

bool isInt32Value(double d) {
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(d >= -2147483648.0 && d <= 2147483647.0)) return false;
    // Negative zero is refused because an integer would lose its sign.
    if (d == 0) return !std::signbit(d);
    return std::trunc(d) == d;
}

double stringToNumber(std::string_view text) {
    std::string_view s = trim(text);
    // Empty or all-blank text counts as 0, not NaN.
    if (s.empty()) return 0.0;
    bool negative = false;
    std::string_view body = s;
    if (body[0] == '+' || body[0] == '-') {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    double value;
    // Needs a digit after the prefix: a bare "0x" falls through to parseDecimal(), which stops at
    // the x and returns NaN. The sign is already removed, so "-0x10" gives -16.
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        value = 0;
        for (std::size_t i = 2; i < body.size(); ++i) {
            int h = hexDigit(body[i]);
            if (h < 0) return std::numeric_limits<double>::quiet_NaN();
            // Accumulates in a double, so long literals lose precision instead of wrapping. "0xFF"
            // goes 15, then 15 * 16 + 15 = 255.
            value = value * 16 + h;
        }
    } else if (body == "Infinity") {
        value = std::numeric_limits<double>::infinity();
    } else {
        value = parseDecimal(body);
    }
    // Negating the double keeps the sign of zero, so "-0" yields -0.0.
    return negative ? -value : value;
}

double roundHalfUp(double x) {
    if (!std::isfinite(x)) return x;
    if (std::fabs(x) >= 4503599627370496.0) return x;  // 2^52: already an integer; x + 0.5 would round
    // The formula below would give +0 here; this keeps the sign for values below zero.
    if (x < 0 && x >= -0.5) return -0.0;
    // Halves go towards positive infinity: 2.5 gives 3 and -2.5 gives -2.
    return std::floor(x + 0.5);
}

std::string numberToString(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    // Both zeros print without a sign.
    if (d == 0) return "0";
    // Whole numbers below 1e15 fit a long long exactly, so they skip the digit placement below.
    if (std::fabs(d) < 1e15 && std::trunc(d) == d) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(d));
        return std::string(buf, r.ptr);
    }
    // Shortest round-trip digits in scientific form: d[.ddd]e(+|-)x
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
    std::string out;
    if (sci[0] == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    std::size_t epos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, epos))
        if (c != '.') digits += c;
    // The copy supplies the terminating null that atoi needs; the view into buf has none.
    int exp10 = std::atoi(std::string(sci.substr(epos + 1)).c_str());
    int k = static_cast<int>(digits.size());
    // 1234.5 arrives as 1.2345e+03: the digits are 12345, k is 5 and n is 4, so the point goes
    // after the fourth digit.
    int n = exp10 + 1;  // value = 0.digits * 10^n
    // All digits lie before the point, and zeros fill up to it: 1e20 has k 1 and n 21 and gets 20
    // zeros.
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, static_cast<std::size_t>(n));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        // The remaining sizes use an exponent without leading zeros: 1e21 prints as "1e+21" and
        // 1e-7, with n -6, as "1e-7".
        int e = n - 1;
        out += digits[0];
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        out += e < 0 ? '-' : '+';
        out += std::to_string(e < 0 ? -e : e);
    }
    return out;
}

}  // namespace rt
