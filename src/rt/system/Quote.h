#pragma once
// Text from outside (an argument, a word of a script, a path) shown inside a one-line message: quoted,
// cut short, and with every byte a terminal could misread escaped, so a message stays one short
// readable line whatever it quotes.
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// 'text' in single quotes. When text has more than max characters, only the first max are shown and
// "... (N bytes)" follows the closing quote: 'abcdef'... (1048576 bytes). Control bytes, DEL, bytes
// that are not valid UTF-8 and the invisible characters that reorder or break a line are written as
// \xNN per byte; a backslash is written \\ and a quote \'. Other UTF-8 characters (accents, Chinese)
// are kept and never cut in half. An escaped byte counts as one character.
std::string quoteForMessage(std::string_view text, std::size_t max = 60);

}  // namespace rt
