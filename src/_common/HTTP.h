#pragma once
// The game-server client: the account request, the display-name change, the submission of a
// friend's referral code and the heartbeat. Static members only. Requests go out through the
// runtime's HTTPService and never hold up a frame; their replies come back between frames to the
// handlers below, which set the online fields of Global through its setters.
//
// The server's address and the secret the request check is made with are settings, never built in:
// with no address set nothing goes out and every request takes its fault path, as an unreachable
// server would.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "rt/value/Value.h"

namespace rt {
struct ResultEvent;
struct FaultEvent;
}  // namespace rt

namespace _common {

class HTTP {
  public:
    HTTP() = delete;

    // Settings. urlbase ends with "1.0/"; secret is shared with the server and never logged.
    static inline std::string urlbase;
    static inline std::string secret;
    // Reads TOLLVANE_SERVER_URL and TOLLVANE_SERVER_SECRET from the environment when they are set.
    static void LoadSettings();

    static inline unsigned timeoutvalue = 20000;
    static constexpr int request_invite_code = 1;
    static constexpr int request_name_change = 2;
    static constexpr int submit_by_code = 3;
    static constexpr int heart_beat = 4;

    // Per-kind state; a kind has no entry until its first send.
    static inline std::map<int, bool> connecting;
    static inline std::map<int, bool> error;
    static inline std::map<int, std::int32_t> send_time;
    static inline std::map<int, int> trial;

    static inline unsigned tt = 0;
    static inline int mx = 0;
    static inline int temp_min = 0;
    static inline int i = 0;

    static void Send(int kind);
    static void Check_Resend(int kind);

    // The request check value: six random digits beginning with 1, then the check number of
    // CheckNumber.
    static std::string MakeCheckValue();
    // The check number the server recomputes: one to four lower-case hexadecimal digits.
    static std::string CheckNumber(const std::string& six, const std::string& playerId);
    // The request address of a kind after urlbase (with fresh r and rr), "" for other kinds.
    static std::string RequestPath(int kind);

    // Reply handlers. A result handler reads the reply's text; the fault handlers ignore their event.
    static void Invite_Code_Result(const std::string& reply);
    static void Invite_Code_Fault();
    static void Name_Change_Result(const std::string& reply);
    static void Name_Change_Fault();
    static void Submit_By_Code_Result(const std::string& reply);
    static void Submit_By_Code_Fault();
    static void Heart_Beat_Result(const std::string& reply);
    static void Heart_Beat_Fault();

    // Longest reply text the handlers read, and the longest refusal reason they keep.
    static constexpr std::size_t max_reply_chars = 64 * 1024;
    static constexpr std::size_t max_reason_chars = 200;

    // Back to the state at class start (tests; a new profile).
    static void Reset();

  private:
    // The request generation of each kind: a reply of an older, abandoned request may still bring
    // its data but never changes the state of the request that replaced it.
    static inline std::map<int, std::uint64_t> generation;
    static void Deliver(int kind, std::uint64_t gen, bool ok, const std::string& reply);
    static bool Current(int kind, std::uint64_t gen);
    static inline std::uint64_t delivering = 0;  // generation of the reply being handled, 0 outside
    static inline int delivering_kind = 0;
    static bool Stale(int kind);
    static void Fault(int kind);
};

}  // namespace _common
