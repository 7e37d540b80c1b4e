// The game-server client: sending, the resend rule and the request addresses.
#include "_common/HTTP.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Data/Global.h"
#include "rt/net/HTTPService.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"
#include "rt/system/Random.h"

namespace _common {

using Data::Global;

namespace {

// encodeURIComponent: every byte but the unreserved marks is written as %XX (UTF-8 stays UTF-8).
std::string encodeURIComponent(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: a negative char would make ch >> 4 a negative index into hex. A
    // space (0x20) becomes %20, and the byte 0xE9 becomes %E9.
    for (unsigned char ch : text) {
        bool keep = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                    std::string_view("-_.!~*'()").find(static_cast<char>(ch)) != std::string_view::npos;
        if (keep) {
            out += static_cast<char>(ch);
        } else {
            out += '%';
            out += hex[ch >> 4];
            out += hex[ch & 15];
        }
    }
    return out;
}

// The null result for an unknown kind is what Send tests before it builds a request, so a new kind
// needs a case both here and in RequestPath.
const char* scriptOf(int kind) {
    switch (kind) {
        case HTTP::request_invite_code:
            return "create.php";
        case HTTP::request_name_change:
            return "name.php";
        case HTTP::submit_by_code:
            return "by.php";
        case HTTP::heart_beat:
            return "beat.php";
        default:
            return nullptr;
    }
}

// The cast to an integer matters: to_string of a double would add a decimal point and zeros to the
// query value.
std::string rr() {
    return std::to_string(static_cast<std::int64_t>(std::floor(rt::Random::random() * 99999999.0)));
}

}  // namespace

// A variable that is not set leaves the present value of its setting untouched.
void HTTP::LoadSettings() {
    if (const char* url = std::getenv("TOLLVANE_SERVER_URL")) urlbase = url;
    if (const char* key = std::getenv("TOLLVANE_SERVER_SECRET")) secret = key;
}

// A 32-bit FNV-1a hash over secret, six and playerId, in that order and without separators; it
// relies on unsigned wrap-around. The upper half is then folded into the lower: 0x12345678 gives
// 0x1234 ^ 0x5678 = 0x444c, written "444c". Leading zeros are not written, so the length varies.
std::string HTTP::CheckNumber(const std::string& six, const std::string& playerId) {
    std::uint32_t h = 2166136261u;
    for (const std::string* part : {static_cast<const std::string*>(&secret), &six, &playerId})
        for (unsigned char ch : *part) h = (h ^ ch) * 16777619u;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%x", (h ^ (h >> 16)) & 0xffffu);
    return buf;
}

std::string HTTP::MakeCheckValue() {
    int n = 100000 + static_cast<int>(std::floor(rt::Random::random() * 100000.0));
    // Keeps six digits with a leading 1 even if random() returned exactly 1, which would give
    // 200000. A value of 0.5 gives 150000.
    if (n > 199999) n = 199999;
    std::string six = std::to_string(n);
    return six + CheckNumber(six, Global::player_id);
}

// Each call draws new random values, so two addresses of one kind normally differ. Building a
// heartbeat address also changes temp_min.
std::string HTTP::RequestPath(int kind) {
    const std::string r = MakeCheckValue();
    // Every text value is written through encodeURIComponent: a value of its usual form (digits, a
    // language code, a device word) comes out as it is, and a stored value of another form cannot
    // rewrite the query.
    const std::string id = encodeURIComponent(Global::player_id);
    const std::string lang = encodeURIComponent(Global::lang.value_or("en"));
    switch (kind) {
        case request_invite_code:
            return "create.php?id=" + id + "&o=" + (Global::android_version ? "a" : "i") +
                   "&v=1&dv=" + encodeURIComponent(Global::dv) + "&r=" + r + "&rr=" + rr();
        case request_name_change:
            return "name.php?id=" + id + "&n=" + encodeURIComponent(Global::player_name) + "&r=" + r +
                   "&rr=" + rr();
        case submit_by_code:
            return "by.php?l=" + lang + "&id=" + id + "&c=" + encodeURIComponent(Global::by_code_submitting) +
                   "&r=" + r + "&rr=" + rr();
        case heart_beat:
            // Rounds to the nearest whole minute, halves away from zero: 12.5 is sent as 13.
            temp_min = static_cast<int>(std::lround(Global::total_min));
            return "beat.php?l=" + lang + "&id=" + id + "&m=" + std::to_string(temp_min) +
                   "&td=" + std::to_string(Global::total_day) +
                   "&tt=" + std::to_string(Global::total_training) +
                   "&tw=" + std::to_string(Global::total_win) + "&tl=" + std::to_string(Global::total_lose) +
                   "&actr=" + std::to_string(Global::act_reached) + "&u=" + std::to_string(Global::update_u) +
                   "&r=" + r + "&rr=" + rr();
        default:
            return "";
    }
}

void HTTP::Send(int kind) {
    if (Global::invite_code.empty() && kind != request_invite_code) return;
    // A request still out without an error blocks a second one of its kind. count is asked before
    // [] because [] would create the entry.
    if (connecting.count(kind) && connecting[kind] && !(error.count(kind) && error[kind])) return;
    connecting[kind] = true;
    // Counts sends since the last success, as the result handlers set it back to 0; Check_Resend
    // stretches its wait by it.
    trial[kind] = trial.count(kind) ? trial[kind] + 1 : 1;
    error[kind] = false;
    // The listeners capture this number by value, so a late reply can still be told apart from
    // that of a newer request of the same kind.
    const std::uint64_t gen = ++generation[kind];
    if (scriptOf(kind)) {
        if (kind == request_name_change) rt::trace("http change name request ");
        auto service = std::make_shared<rt::HTTPService>();
        service->method = rt::HTTPService::POST;
        service->resultFormat = "xml";
        service->addEventListener(rt::ResultEvent::RESULT, [kind, gen](rt::Event& e) {
            Deliver(kind, gen, true, static_cast<rt::ResultEvent&>(e).result);
        });
        service->addEventListener(rt::FaultEvent::FAULT,
                                  [kind, gen](rt::Event&) { Deliver(kind, gen, false, {}); });
        // Without an address the request faults on a later frame, as an unreachable server would.
        service->url = urlbase.empty() ? std::string() : urlbase + RequestPath(kind);
        service->send();
    }
    send_time[kind] = rt::getTimer();
}

// Meant to be called repeatedly. A failed or unanswered request is sent again once its wait is
// over; an idle kind is sent at once, also right after a success, so the caller decides when a
// request is due.
void HTTP::Check_Resend(int kind) {
    const std::int32_t now = rt::getTimer();
    tt = timeoutvalue;
    mx = 6;
    if (kind == request_invite_code) {
        tt = 20000;
        mx = 1;
    }
    // The wait grows with the tries up to mx times tt. With tt 20000 and mx 6, the third try waits
    // 60000 and the ninth 120000, not 180000. Doubles keep the sums clear of integer overflow and
    // of mixing signed with unsigned.
    auto waited = [&] {
        const double sent = send_time.count(kind) ? send_time[kind] : 0;
        const double tries = trial.count(kind) ? trial[kind] : 0;
        return now > sent + double(tt) * tries || now > sent + double(tt) * mx;
    };
    if (error.count(kind) && error[kind]) {
        if (waited()) Send(kind);
    } else if (connecting.count(kind) && connecting[kind]) {
        if (waited()) {
            // Without this, Send would take the old request as still out and return at once.
            connecting[kind] = false;  // the old request is abandoned
            Send(kind);
        }
    } else {
        Send(kind);
    }
}

// Clears request state only; urlbase, secret and timeoutvalue keep their values.
void HTTP::Reset() {
    connecting.clear();
    error.clear();
    send_time.clear();
    trial.clear();
    generation.clear();
    tt = 0;
    mx = 0;
    temp_min = 0;
    i = 0;
    delivering = 0;
    delivering_kind = 0;
}

// Handlers receive only the reply text, so the generation and kind are left in delivering and
// delivering_kind, where Stale reads them. A result is passed on even when its request was
// replaced, since its data is still of use; the handler then leaves connecting and trial alone.
void HTTP::Deliver(int kind, std::uint64_t gen, bool ok, const std::string& reply) {
    delivering = gen;
    delivering_kind = kind;
    if (!ok) {
        // A fault of a request that was replaced tells nothing about the one that is out.
        if (Current(kind, gen)) {
            switch (kind) {
                case request_invite_code:
                    Invite_Code_Fault();
                    break;
                case request_name_change:
                    Name_Change_Fault();
                    break;
                case submit_by_code:
                    Submit_By_Code_Fault();
                    break;
                case heart_beat:
                    Heart_Beat_Fault();
                    break;
            }
        }
    } else {
        switch (kind) {
            case request_invite_code:
                Invite_Code_Result(reply);
                break;
            case request_name_change:
                Name_Change_Result(reply);
                break;
            case submit_by_code:
                Submit_By_Code_Result(reply);
                break;
            case heart_beat:
                Heart_Beat_Result(reply);
                break;
        }
    }
    // Back to 0, so a handler called outside a delivery is not taken for a stale one.
    delivering = 0;
    delivering_kind = 0;
}

bool HTTP::Current(int kind, std::uint64_t gen) {
    return generation.count(kind) && generation[kind] == gen;
}

// If request 1 was abandoned and request 2 sent, a reply to 1 finds delivering 1 against
// generation 2 and is stale. Generations start at 1, which leaves 0 free to mean that no reply is
// being handled.
bool HTTP::Stale(int kind) {
    return delivering != 0 && delivering_kind == kind && !Current(kind, delivering);
}

}  // namespace _common
