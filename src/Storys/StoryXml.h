#pragma once
// Reading helpers shared by the story and drama records. A record reads its values from the child
// elements of the element it is given (never from attributes); a missing child gives the field's
// own default. Values that must be single but repeat, and the few required elements, raise
// StoryXmlError; the caller of the file's reading catches it, traces it and stops that file.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "rt/value/Xml.h"

namespace Storys {

class StoryXmlError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace xml {

// The text directly inside the element (all its text and CDATA pieces), blanks at both ends removed.
std::string TextOf(const rt::Xml& e);
// The text as an int: decimal with sign, fraction and exponent, or 0x hexadecimal; cut toward zero
// and wrapped into 32 bits; empty or non-numeric text gives 0.
std::int32_t IntOf(const std::string& text);
// The text as a number; non-numeric text gives NaN, empty text 0.
double NumberOf(const std::string& text);

// Child elements of that name, in document order.
std::vector<rt::Xml> All(const rt::Xml& e, std::string_view name);
bool Has(const rt::Xml& e, std::string_view name);
// Text or int of the first child of that name: "" or 0 when there is none.
std::string Text(const rt::Xml& e, std::string_view name);
std::int32_t Int(const rt::Xml& e, std::string_view name);
// The one child of that name, empty when there is none; more than one raises StoryXmlError.
rt::Xml Single(const rt::Xml& e, std::string_view name);

}  // namespace xml
}  // namespace Storys
