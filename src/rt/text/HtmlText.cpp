/*
 * Turns a small HTML subset (b, font, br and a few entities) into runs of formatted text, and
 * writes such runs back as markup. parse walks the bytes once: literal text gathers in pending and
 * goes to the Builder just before a tag may change the format. The Builder keeps a stack of open
 * tags, derives the current format from it and merges neighbouring text of equal format. Unknown
 * or broken tags raise no error; they stay in the text as literal characters.
 */
#include "rt/text/HtmlText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "rt/text/Utf8.h"

namespace rt {

namespace {

enum class TagKind { Font, Bold };

struct OpenTag {
    TagKind kind;
    TextFormat delta;  // the attributes the tag sets
};

// Lowers the case of s alone, so word must be given in lower case or it never matches.
bool iequalsPrefix(std::string_view s, std::size_t pos, std::string_view word) {
    if (pos + word.size() > s.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[pos + i])) != word[i]) return false;
    return true;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::optional<std::uint32_t> parseColor(std::string_view v) {
    if (v.size() != 7 || v[0] != '#') return std::nullopt;
    std::uint32_t c = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const char h = v[i];
        int d;
        if (h >= '0' && h <= '9')
            d = h - '0';
        else if (h >= 'a' && h <= 'f')
            d = h - 'a' + 10;
        else if (h >= 'A' && h <= 'F')
            d = h - 'A' + 10;
        else
            return std::nullopt;
        c = c * 16 + static_cast<std::uint32_t>(d);
    }
    return c;
}

// An unsigned value is absolute, a signed one is relative to current: with current 12, "18" gives
// 18, "+2" gives 14 and "-20" gives -8, raised to 1. A lone sign, a non-digit or more than six
// digits gives no size, so the attribute is ignored.
std::optional<double> parseSize(std::string_view v, double current) {
    if (v.empty()) return std::nullopt;
    int sign = 0;
    std::size_t i = 0;
    if (v[0] == '+' || v[0] == '-') {
        sign = v[0] == '+' ? 1 : -1;
        i = 1;
    }
    if (i >= v.size() || v.size() - i > 6) return std::nullopt;
    double n = 0;
    for (; i < v.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(v[i]))) return std::nullopt;
        n = n * 10 + (v[i] - '0');
    }
    double size = sign == 0 ? n : current + sign * n;
    return size > 0 ? size : 1.0;
}

// Reads the attributes of a tag from pos up to its '>'. Returns the position after '>' or npos when
// the tag is malformed (no '>', a quote left open, junk where an attribute should be).
std::size_t readAttributes(std::string_view s, std::size_t pos,
                           std::vector<std::pair<std::string, std::string>>& attrs, bool& selfClosed) {
    selfClosed = false;
    while (pos < s.size()) {
        while (pos < s.size() && isSpace(s[pos])) ++pos;
        if (pos >= s.size()) return std::string::npos;
        if (s[pos] == '>') return pos + 1;
        // A slash counts only directly before '>'. Anywhere else between attributes it falls
        // through to the name scan, which finds no letter and rejects the tag.
        if (s[pos] == '/' && pos + 1 < s.size() && s[pos + 1] == '>') {
            selfClosed = true;
            return pos + 2;
        }
        std::size_t nameStart = pos;
        while (pos < s.size() && (std::isalnum(static_cast<unsigned char>(s[pos])) || s[pos] == '-')) ++pos;
        if (pos == nameStart) return std::string::npos;
        std::string name(s.substr(nameStart, pos - nameStart));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        while (pos < s.size() && isSpace(s[pos])) ++pos;
        std::string value;
        if (pos < s.size() && s[pos] == '=') {
            ++pos;
            while (pos < s.size() && isSpace(s[pos])) ++pos;
            if (pos >= s.size()) return std::string::npos;
            if (s[pos] == '\'' || s[pos] == '"') {
                const char q = s[pos++];
                std::size_t end = s.find(q, pos);
                if (end == std::string::npos) return std::string::npos;
                value = std::string(s.substr(pos, end - pos));
                pos = end + 1;
            } else {
                std::size_t start = pos;
                // An unquoted value also stops at a quote. In size=1'2 the value is 1, and the
                // next round finds the quote where a name should start and rejects the whole tag.
                while (pos < s.size() && !isSpace(s[pos]) && s[pos] != '>' && s[pos] != '\'' && s[pos] != '"')
                    ++pos;
                value = std::string(s.substr(start, pos - start));
            }
        }
        attrs.emplace_back(std::move(name), std::move(value));
    }
    return std::string::npos;
}

// Decodes an entity at s[pos] == '&'; returns its length (0 when it is no entity of the subset).
std::size_t readEntity(std::string_view s, std::size_t pos, std::string& out) {
    std::size_t semi = s.find(';', pos);
    // Limits the name to nine characters, enough for #x10FFFF, so a stray '&' far before some
    // semicolon stays literal.
    if (semi == std::string::npos || semi - pos > 10) return 0;
    std::string_view name = s.substr(pos + 1, semi - pos - 1);
    if (name == "lt")
        out = "<";
    else if (name == "gt")
        out = ">";
    else if (name == "amp")
        out = "&";
    else if (name == "quot")
        out = "\"";
    else if (name == "apos")
        out = "'";
    else if (name.size() >= 2 && name[0] == '#') {
        char32_t c = 0;
        bool hex = name[1] == 'x' || name[1] == 'X';
        std::size_t i = hex ? 2 : 1;
        if (i >= name.size()) return 0;
        for (; i < name.size(); ++i) {
            const char h = name[i];
            int d;
            if (h >= '0' && h <= '9')
                d = h - '0';
            else if (hex && h >= 'a' && h <= 'f')
                d = h - 'a' + 10;
            else if (hex && h >= 'A' && h <= 'F')
                d = h - 'A' + 10;
            else
                return 0;
            c = c * (hex ? 16 : 10) + static_cast<char32_t>(d);
            // Tested after each digit, so c is at most 0x10FFFF before the next multiplication and
            // cannot overflow 32 bits, however many leading zeros or digits follow.
            if (c > 0x10FFFF) return 0;
        }
        out = Utf8::encode(c);
    } else {
        return 0;
    }
    return semi - pos + 1;
}

class Builder {
  public:
    explicit Builder(const TextFormat& base) : base_(base), current_(base) {}

    void text(std::string_view t) {
        if (t.empty()) return;
        // Equal neighbours are joined, so "a<b></b>b" yields the single run "ab": the empty bold
        // part adds no text, and the format is back at the base when "b" arrives.
        if (!runs_.empty() && runs_.back().format == current_) {
            runs_.back().text.append(t);
        } else {
            runs_.push_back({std::string(t), current_});
        }
    }
    void open(TagKind kind, TextFormat delta) {
        stack_.push_back({kind, std::move(delta)});
        recompute();
    }
    // Closes the innermost open tag of that kind; a closing tag with none open changes nothing.
    void close(TagKind kind) {
        for (std::size_t i = stack_.size(); i-- > 0;) {
            if (stack_[i].kind == kind) {
                // The match may lie below other open tags, which stay open. In "<b><font
                // color='#ff0000'>x</b>y</font>" the x is bold and red, the y just red.
                stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(i));
                recompute();
                return;
            }
        }
    }
    const TextFormat& current() const { return current_; }
    std::vector<TextRun> take() { return std::move(runs_); }

  private:
    // Replays the remaining deltas over the base, oldest first, so that inner tags win over outer
    // ones and closing a tag needs no record of what it replaced. It must follow each change of
    // stack_, or new text gets a stale format.
    void recompute() {
        current_ = base_;
        for (const OpenTag& t : stack_) current_.apply(t.delta);
    }
    TextFormat base_;
    TextFormat current_;
    std::vector<OpenTag> stack_;
    std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> HtmlText::parse(const std::string& htmlIn, const TextFormat& base) {
    const std::string html = Utf8::sanitize(htmlIn);
    // The view points into html, which must therefore outlive the loop. Going byte by byte is
    // enough because the markup is ASCII, and no byte of a multi-byte UTF-8 character is.
    const std::string_view s = html;
    Builder b(base);
    std::string pending;  // literal text not yet handed to the builder
    // Must run before open or close: pending text belongs to the format in force before the tag.
    auto flush = [&] {
        b.text(pending);
        pending.clear();
    };
    // True right after a br tag, so that a line break in the source directly behind it does not
    // count twice: "a<br>\nb" gives one newline, "a<br>\n\nb" gives two.
    bool afterBreak = false;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '<') {
            std::vector<std::pair<std::string, std::string>> attrs;
            bool selfClosed = false;
            std::size_t end = std::string::npos;
            // The character after the name is checked so that a longer name such as "<brx>" is not
            // taken for a break.
            if (iequalsPrefix(s, i, "<br") && i + 3 < s.size() &&
                (isSpace(s[i + 3]) || s[i + 3] == '>' || s[i + 3] == '/')) {
                end = readAttributes(s, i + 3, attrs, selfClosed);
                if (end != std::string::npos) {
                    pending += '\n';
                    i = end;
                    afterBreak = true;
                    continue;
                }
            } else if (iequalsPrefix(s, i, "<b>")) {
                flush();
                b.open(TagKind::Bold, [] {
                    TextFormat f;
                    f.bold = true;
                    return f;
                }());
                i += 3;
                afterBreak = false;
                continue;
            } else if (iequalsPrefix(s, i, "</b>")) {
                flush();
                b.close(TagKind::Bold);
                i += 4;
                afterBreak = false;
                continue;
            } else if (iequalsPrefix(s, i, "</font>")) {
                flush();
                b.close(TagKind::Font);
                i += 7;
                afterBreak = false;
                continue;
            } else if (iequalsPrefix(s, i, "<font") && i + 5 < s.size() &&
                       (isSpace(s[i + 5]) || s[i + 5] == '>')) {
                end = readAttributes(s, i + 5, attrs, selfClosed);
                if (end != std::string::npos) {
                    flush();
                    TextFormat delta;
                    for (const auto& [name, value] : attrs) {
                        if (name == "color") {
                            if (auto col = parseColor(value)) delta.color = col;
                        } else if (name == "size") {
                            // Relative sizes build on the format around this tag, which is not
                            // open yet: inside size 14, "+2" gives 16. Where no size is set, 12
                            // stands in.
                            if (auto sz = parseSize(value, b.current().size.value_or(12.0))) delta.size = sz;
                        } else if (name == "face") {
                            if (!value.empty()) delta.font = value;
                        }
                    }
                    // A self-closed font tag has no closing tag to come, so opening it would
                    // format all the text that follows.
                    if (!selfClosed) b.open(TagKind::Font, delta);
                    i = end;
                    afterBreak = false;
                    continue;
                }
            }
            // Just the '<' is taken as text and scanning resumes behind it, so "<i>x</i>" shows in
            // full, while entities inside such a tag are still decoded.
            pending += '<';
            ++i;
            afterBreak = false;
            continue;
        }
        if (c == '&') {
            std::string decoded;
            std::size_t n = readEntity(s, i, decoded);
            if (n > 0) {
                pending += decoded;
                i += n;
            } else {
                pending += '&';
                ++i;
            }
            afterBreak = false;
            continue;
        }
        if (c == '\r' || c == '\n') {
            // A CR LF pair is one line break; a lone CR or LF counts as one too.
            std::size_t n = (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ? 2 : 1;
            if (!afterBreak) pending += '\n';
            afterBreak = false;
            i += n;
            continue;
        }
        pending += c;
        afterBreak = false;
        ++i;
    }
    // Hands over the text behind the last tag. Tags still open need no closing, since their format
    // is already in current_.
    flush();
    return b.take();
}

// Works per character, so the '&' of an entity just written is not escaped again. Quotes pass
// unchanged, which matters to callers that place the result inside an attribute.
std::string HtmlText::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Writes what differs from base, so the markup is meant to be parsed with the same base. An
// attribute the run leaves unset is not written, even where base sets it.
std::string HtmlText::toHtml(const std::vector<TextRun>& runs, const TextFormat& base) {
    std::string out;
    for (const TextRun& r : runs) {
        std::string attrs;
        if (r.format.color != base.color && r.format.color) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(*r.format.color & 0xFFFFFFu));
            attrs += std::string(" color='") + buf + "'";
        }
        if (r.format.size != base.size && r.format.size) {
            char buf[32];
            // Clamped before the conversion so that the value fits an int, then rounded to the
            // whole number parseSize expects: 0.3 becomes 1 and 12.5 becomes 13.
            std::snprintf(buf, sizeof buf, "%d",
                          static_cast<int>(std::lround(std::fmax(1.0, std::fmin(1e6, *r.format.size)))));
            attrs += std::string(" size='") + buf + "'";
        }
        // A font name holding a single quote is left out, because it would end the quoted
        // attribute early.
        if (r.format.font != base.font && r.format.font && r.format.font->find('\'') == std::string::npos)
            attrs += " face='" + escape(*r.format.font) + "'";
        const bool bold = r.format.bold.value_or(false) && !base.bold.value_or(false);
        std::string escaped;
        for (char c : r.text) {
            // Line breaks become tags here, since escape leaves them alone; parse turns each tag
            // back into one newline.
            if (c == '\n')
                escaped += "<br/>";
            else
                escaped += escape(std::string(1, c));
        }
        if (bold) escaped = "<b>" + escaped + "</b>";
        if (!attrs.empty()) escaped = "<font" + attrs + ">" + escaped + "</font>";
        out += escaped;
    }
    return out;
}

}  // namespace rt
