#pragma once
// HTTP: the game-server client, static members only. Each request kind has at most one request out;
// Check_Resend sends a kind again once its last request failed or waited too long, after a wait that
// grows with the sends made since the last answer.
//
// The transport to the server is not built yet (HTTP_pending.cpp): every request takes the fault path
// on the next frame, as an unreachable server would, so the resend rule is what the game sees.
#include <cstdint>
#include <map>

namespace _common {

class HTTP {
  public:
    static constexpr int request_invite_code = 1;  // account creation
    static constexpr int request_name_change = 2;  // the display name
    static constexpr int submit_by_code = 3;       // a friend's referral code
    static constexpr int heart_beat = 4;           // statistics, and the referred friends back
    static constexpr unsigned timeoutvalue = 20000;

    // Per kind: a request is out; the last one failed; the millisecond counter at the last send; the
    // sends since the last answer.
    static inline std::map<int, bool> connecting, error;
    static inline std::map<int, std::int64_t> send_time;
    static inline std::map<int, int> trial;

    // Sends one request of that kind unless one is out (nothing but the account request before the
    // account exists).
    static void Send(int kind);
    // Sends the kind when none is out or its last one was answered; again when the one out failed or
    // has waited 20 s times its sends (at most 120 s; the account request every 20 s).
    static void Check_Resend(int kind);
    // The fault of a request of that kind: it is no longer out and has failed.
    static void Fault(int kind);
    // Back to the start of a run (tests).
    static void reset();
};

}  // namespace _common
