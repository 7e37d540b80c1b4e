#pragma once
// The runtime's number rules. Game code converts doubles to integers only through these helpers:
// a bare static_cast of a NaN or out-of-range double is undefined behaviour in C++, while the
// runtime defines every case (NaN and infinities give 0, other values wrap modulo 2^32).
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

namespace detail {
// toInt32 of a value outside the signed range (or NaN): the wrapping, kept out of line.
std::int32_t toInt32Wrapped(double d);
}  // namespace detail

// Truncates toward zero and wraps modulo 2^32 into the signed range; NaN and infinities give 0.
// Inline: the battle's per-pair loops convert distances this way, nearly always within range.
inline std::int32_t toInt32(double d) {
    if (d > -2147483649.0 && d < 2147483648.0) return static_cast<std::int32_t>(d);  // truncates
    return detail::toInt32Wrapped(d);
}
// Truncates toward zero and wraps modulo 2^32; NaN and infinities give 0.
std::uint32_t toUint32(double d);

// The runtime's text-to-number conversion: surrounding white space is ignored, "" gives 0,
// "0x.." is hexadecimal, "Infinity" is accepted, anything else that is not a decimal number gives NaN.
double stringToNumber(std::string_view s);

// The runtime's Math.round: the nearest integer, halves rounded up (floor(x + 0.5)); NaN and
// infinities are returned unchanged and values in [-0.5, 0) give -0.
double roundHalfUp(double x);

// The runtime's number printing: integers without a fraction ("3", "-0" prints "0"), "NaN",
// "Infinity", "-Infinity", otherwise the shortest digits that read back as the same double, with
// an exponent ("1e+21", "1.5e-7") outside [1e-6, 1e21).
std::string numberToString(double d);

// True when d is an integer in the signed 32-bit range (and not -0), so it can travel as an int.
bool isInt32Value(double d);

}  // namespace rt
