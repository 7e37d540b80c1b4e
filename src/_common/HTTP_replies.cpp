// The game-server client: the reply handlers. A reply is checked whole before anything of it is
// used: an unreadable document, a value of the wrong form or out of range, or a reply too long makes
// it a fault of its kind, and nothing of it is stored.
#include <optional>
#include <vector>

#include "Data/Global.h"
#include "_common/HTTP.h"
#include "rt/system/Log.h"
#include "rt/value/Xml.h"

namespace _common {

using Data::Global;

namespace {

constexpr int last_act = 7;
constexpr std::size_t max_name_chars = 20;
constexpr std::size_t max_friends = 1000;

std::optional<rt::Xml> parse(const std::string& reply) {
    if (reply.size() > HTTP::max_reply_chars) return std::nullopt;
    rt::Xml::Result doc = rt::Xml::parse(reply);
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
    return start ? -v : v;
}

// An element that must be a non-negative int when present; absent counts as 0.
std::optional<int> counter(const rt::Xml& doc, const char* name) {
    if (!has(doc, name)) return 0;
    std::optional<long long> v = wholeNumber(text(doc, name));
    if (!v || *v < 0 || *v > 0x7fffffff) return std::nullopt;
    return static_cast<int>(*v);
}

// A referral or invite code: 4 to 9 decimal digits.
bool isCode(const std::string& s) {
    if (s.size() < 4 || s.size() > 9) return false;
    for (char ch : s)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// Characters of a UTF-8 text, or nullopt for bytes that are not UTF-8 or control characters.
std::optional<std::size_t> printableLength(const std::string& s) {
    std::size_t count = 0;
    for (std::size_t k = 0; k < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[k]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || k + len > s.size()) return std::nullopt;
        if (len == 1 && (c < 0x20 || c == 0x7f)) return std::nullopt;
        for (std::size_t j = 1; j < len; ++j)
            if ((static_cast<unsigned char>(s[k + j]) >> 6) != 2) return std::nullopt;
        k += len;
        ++count;
    }
    return count;
}

bool isReason(const std::string& s) {
    std::optional<std::size_t> n = printableLength(s);
    return n && *n <= HTTP::max_reason_chars;
}

struct Friend {
    std::string name;
    int act = 0;
    int code = 0;
};

// The friends of a heartbeat reply, or nullopt when one of them is not a valid entry.
std::optional<std::vector<Friend>> friendsOf(const rt::Xml& doc) {
    std::vector<rt::Xml> rf = doc.children("rf");
    if (rf.size() > max_friends) return std::nullopt;
    std::vector<Friend> out;
    for (const rt::Xml& e : rf) {
        Friend f;
        f.name = text(e, "n");
        std::optional<std::size_t> len = printableLength(f.name);
        if (!len || *len > max_name_chars) return std::nullopt;
        std::optional<long long> act = wholeNumber(text(e, "a"));
        if (!act || *act < 0 || *act > last_act) return std::nullopt;
        // The code is kept as its whole-number value (leading zeros dropped), which must still be
        // a code.
        const std::string code = text(e, "c");
        if (!isCode(code)) return std::nullopt;
        f.act = static_cast<int>(*act);
        f.code = static_cast<int>(*wholeNumber(code));
        if (!isCode(std::to_string(f.code))) return std::nullopt;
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
    std::optional<int> u = doc ? counter(*doc, "u") : std::nullopt;
    if (!doc || !has(*doc, "succ") || !u || !isCode(text(*doc, "c"))) {
        Invite_Code_Fault();
        return;
    }
    if (!stale) trial[request_invite_code] = 0;
    Global::SetUpdate_u(*u);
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
    } else if (doc && !has(*doc, "succ") && has(*doc, "fail") && isReason(text(*doc, "fail"))) {
        Global::ReferralCodeSubmitFailed(text(*doc, "fail"));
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
        std::optional<int> u = counter(*doc, "u");
        std::optional<int> v = counter(*doc, "v");
        std::optional<std::vector<Friend>> friends = friendsOf(*doc);
        if (!u || !v || !friends) {
            // Checked whole before use: nothing of a reply with a bad value is kept.
            Heart_Beat_Fault();
            Global::SetNextBeatTime(1800);
            return;
        }
        if (has(*doc, "v")) Global::get_ver = *v;
        if (!friends->empty()) {
            rt::OrderedMap<std::string, Global::Referral> table;
            for (const Friend& f : *friends) {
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
        Global::SetUpdate_u(*u);
        Global::SetNextBeatTime(1800);
    } else if (has(*doc, "fail") && isReason(text(*doc, "fail"))) {
        Global::heart_beat_failed_reason = text(*doc, "fail");
        Global::SetNextBeatTime(1800);
        rt::trace("Global.heart_beat_failed_reason " + Global::heart_beat_failed_reason);
    } else {
        Heart_Beat_Fault();
        Global::SetNextBeatTime(1800);
    }
}

}  // namespace _common
