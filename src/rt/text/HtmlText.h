#pragma once
// The small HTML subset that text fields accept through htmlText:
//   <font color='#rrggbb' size='n' face='name'> ... </font>   (attributes in any order, quoted with ' or ",
//                                                              sizes also as +n / -n)
//   <b> ... </b>
//   <br>, <br/>, <br />                                       (a line break; a newline right after it
//                                                              is part of the same break)
//   &lt; &gt; &amp; &quot; &apos; &#nn; &#xhh;
// Tag names and attribute names are matched without regard to case. Anything else, including other
// tags and a '<' that starts no tag of the subset, is text and shows as written. The parser never
// hands markup to the text engine: it produces plain text runs with their formats.
#include <string>
#include <vector>

#include "rt/text/TextRun.h"

namespace rt {

class HtmlText {
  public:
    // The runs of html over the base format (every attribute of base set). Adjacent runs of equal
    // format are merged; the result is empty for an empty text.
    static std::vector<TextRun> parse(const std::string& html, const TextFormat& base);

    // Text with &, < and > written as entities, so it reads back as the same text.
    static std::string escape(const std::string& text);

    // The runs written back in the subset (font colour, size and face where they differ from base,
    // bold, line breaks); parse(toHtml(runs, base), base) gives the same runs.
    static std::string toHtml(const std::vector<TextRun>& runs, const TextFormat& base);
};

}  // namespace rt
