// The game-server client: the reply handlers. An unreadable document, a reply too long, or a code that
// is not of a code's form makes the reply a fault of its kind, and nothing of it is stored. Numbers are
// read as whole numbers (0 when absent or not a number); texts meant for the player are made fit to
// show by one rule and cut when very long; a friend that cannot be keyed is left out of the list.
#include <optional>
#include <vector>

#include "Data/Global.h"
#include "_common/HTTP.h"
#include "rt/system/Log.h"
#include "rt/text/Utf8.h"
#include "rt/value/Xml.h"

namespace _common {

using Data::Global;

namespace {

constexpr std::size_t max_name_chars = 20;
constexpr std::size_t max_friends = 1000;

std::optional<rt::Xml> parse(const std::string& reply) {
    if (reply.size() > HTTP::max_reply_chars) return std::nullopt;
    // The blanks between two marked words of a refusal's reason are part of its text.
    rt::Xml::Result doc = rt::Xml::parse(reply, true);
    if (!doc.ok()) return std::nullopt;
    return doc.root;
}

bool has(const rt::Xml& doc, const char* name) {
    return !doc.child(name).empty();
}

std::string text(const rt::Xml& doc, const char* name) {
    rt::Xml e = doc.child(name);
    return e.empty() ? std::string() : e.text();
}

// A whole number written in decimal digits, with an optional minus sign, that fits an int.
std::optional<long long> wholeNumber(const std::string& s) {
    if (s.empty() || s.size() > 11) return std::nullopt;
    std::size_t start = s[0] == '-' ? 1 : 0;
    if (start == s.size()) return std::nullopt;
    long long v = 0;
    for (std::size_t k = start; k < s.size(); ++k) {
        if (s[k] < '0' || s[k] > '9') return std::nullopt;
        v = v * 10 + (s[k] - '0');
    }
    v = start ? -v : v;
    if (v < -0x80000000LL || v > 0x7fffffffLL) return std::nullopt;
    return v;
}

// The int of an element: its whole-number value (blanks around it allowed), 0 when the element is
// absent or its text is not a whole number that fits an int.
int intOf(const rt::Xml& doc, const char* name) {
    std::string t = text(doc, name);
    const auto first = t.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return 0;
    t = t.substr(first, t.find_last_not_of(" \t\r\n") - first + 1);
    return static_cast<int>(wholeNumber(t).value_or(0));
}

// A referral or invite code: 4 to 9 decimal digits.
bool isCode(const std::string& s) {
    if (s.size() < 4 || s.size() > 9) return false;
    for (char ch : s)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// A server text made fit to show, by the one rule for all of them (rt::Utf8::forDisplay: bytes that
// are not UTF-8 shown as U+FFFD, control characters as a space; a line break kept when
// keepLineBreaks), and a text longer than maxChars characters cut to maxChars, its last character an
// ellipsis.
std::string displayText(const std::string& s, std::size_t maxChars, bool keepLineBreaks) {
    std::string out = rt::Utf8::forDisplay(s, keepLineBreaks);
    if (rt::Utf8::length(out) > maxChars) {
        out.resize(rt::Utf8::offsetOf(out, maxChars - 1));
        out += "\u2026";
    }
    return out;
}

// A refusal's reason as the player reads it: all the text of the element, markup inside it left out
// (it is shown as plain text, never as markup), lines kept, cut when very long.
std::string reasonOf(const rt::Xml& doc) {
    const rt::Xml fail = doc.child("fail");
    std::string reason =
        displayText(fail.empty() ? std::string() : fail.allText(), HTTP::max_reason_chars, true);
    // A reason of blanks alone (control characters among them, shown as blanks) tells nothing: the
    // refusal is told as one without a reason.
    if (reason.find_first_not_of(" \n") == std::string::npos) reason.clear();
    return reason;
}

struct Friend {
    std::string name;
    int act = 0;
    int code = 0;
};

// The friends of a heartbeat reply, each field converted on its own: a name is cleaned and cut for
// the list, an act that is absent or not a number is 0. A friend without a usable code (a whole
// number above 0) cannot be keyed and is left out, with a line in the debug log.
std::vector<Friend> friendsOf(const rt::Xml& doc) {
    std::vector<rt::Xml> rf = doc.children("rf");
    if (rf.size() > max_friends) {
        rt::trace("HTTP: heartbeat lists " + std::to_string(rf.size()) + " friends; the first " +
                  std::to_string(max_friends) + " are kept");
        rf.resize(max_friends);
    }
    std::vector<Friend> out;
    for (const rt::Xml& e : rf) {
        Friend f;
        f.code = intOf(e, "c");
        if (f.code <= 0) {
            rt::trace("HTTP: friend without a usable code left out: \"" +
                      displayText(text(e, "c"), 20, false) + "\"");
            continue;
        }
        f.name = displayText(text(e, "n"), max_name_chars, false);
        f.act = intOf(e, "a");
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace

void HTTP::Fault(int kind) {
    if (Stale(kind)) return;
    error[kind] = true;
    connecting[kind] = false;
}

void HTTP::Invite_Code_Fault() {
    Fault(request_invite_code);
}
void HTTP::Name_Change_Fault() {
    Fault(request_name_change);
}
void HTTP::Submit_By_Code_Fault() {
    Fault(submit_by_code);
}
void HTTP::Heart_Beat_Fault() {
    Fault(heart_beat);
}

void HTTP::Invite_Code_Result(const std::string& reply) {
    const bool stale = Stale(request_invite_code);
    if (!stale) connecting[request_invite_code] = false;
    std::optional<rt::Xml> doc = parse(reply);
    if (!doc || !has(*doc, "succ") || !isCode(text(*doc, "c"))) {
        Invite_Code_Fault();
        return;
    }
    if (!stale) trial[request_invite_code] = 0;
    Global::SetUpdate_u(intOf(*doc, "u"));
    Global::SetNextBeatTime(1800);
    Global::SetInviteCode(text(*doc, "c"));
}

void HTTP::Name_Change_Result(const std::string& reply) {
    const bool stale = Stale(request_name_change);
    if (!stale) connecting[request_name_change] = false;
    std::optional<rt::Xml> doc = parse(reply);
    if (!doc || !has(*doc, "succ")) {
        Name_Change_Fault();
        return;
    }
    if (!stale) trial[request_name_change] = 0;
    Global::NameReceivedByServer();
}

void HTTP::Submit_By_Code_Result(const std::string& reply) {
    const bool stale = Stale(submit_by_code);
    if (!stale) connecting[submit_by_code] = false;
    std::optional<rt::Xml> doc = parse(reply);
    if (doc && has(*doc, "succ") && isCode(text(*doc, "c"))) {
        if (!stale) trial[submit_by_code] = 0;
        Global::ReferralCodeSubmitted(text(*doc, "c"));
    } else if (doc && !has(*doc, "succ") && has(*doc, "fail")) {
        Global::ReferralCodeSubmitFailed(reasonOf(*doc));
    } else {
        Submit_By_Code_Fault();
    }
}

void HTTP::Heart_Beat_Result(const std::string& reply) {
    const bool stale = Stale(heart_beat);
    if (!stale) connecting[heart_beat] = false;
    std::optional<rt::Xml> doc = parse(reply);
    if (!doc) {
        Heart_Beat_Fault();
        return;
    }
    if (has(*doc, "succ")) {
        const std::vector<Friend> friends = friendsOf(*doc);
        if (has(*doc, "v")) Global::get_ver = intOf(*doc, "v");
        if (!friends.empty()) {
            rt::OrderedMap<std::string, Global::Referral> table;
            for (const Friend& f : friends) {
                const std::string key = "c" + std::to_string(f.code);
                Global::Referral entry;
                entry.n = f.name;
                entry.a = f.act;
                entry.c = std::to_string(f.code);
                // The reward step already handed out survives every refresh, and a friend who left
                // the list and came back does not pay again.
                entry.u = Global::ReferralRewardStep(key);
                table.set(key, entry);  // a later entry of the same code replaces an earlier one
            }
            Global::SetGlobalReferrals(table);
            Global::referral_list_updated = true;
        }
        Global::heart_beat_failed_reason.clear();
        if (!stale) trial[heart_beat] = 0;
        Global::SetUpdate_u(intOf(*doc, "u"));
        Global::SetNextBeatTime(1800);
    } else if (has(*doc, "fail")) {
        Global::heart_beat_failed_reason = reasonOf(*doc);
        Global::SetNextBeatTime(1800);
        rt::trace("Global.heart_beat_failed_reason " + Global::heart_beat_failed_reason);
    } else {
        Heart_Beat_Fault();
        Global::SetNextBeatTime(1800);
    }
}

}  // namespace _common
