// Stand-in for the game-server client's transport: the requests follow the client's state and resend
// rule, but none goes out; each fails on the next frame, as one to an unreachable server does. The
// server work replaces this file with the client that reaches the server.
#include "Data/Global.h"
#include "_common/HTTP.h"
#include "rt/system/Clock.h"
#include "rt/system/Scheduler.h"

namespace _common {

void HTTP::Send(int kind) {
    if (Data::Global::invite_code.empty() && kind != request_invite_code) return;
    if (connecting[kind] && !error[kind]) return;
    connecting[kind] = true;
    ++trial[kind];
    error[kind] = false;
    send_time[kind] = rt::getTimer();
    rt::Scheduler::post([kind] { Fault(kind); });
}

void HTTP::Check_Resend(int kind) {
    const std::int64_t tt = timeoutvalue;
    const std::int64_t mx = kind == request_invite_code ? 1 : 6;
    const std::int64_t now = rt::getTimer();
    const bool waited = now > send_time[kind] + tt * trial[kind] || now > send_time[kind] + tt * mx;
    if (error[kind]) {
        if (waited) Send(kind);
    } else if (connecting[kind]) {
        if (waited) {
            connecting[kind] = false;
            Send(kind);
        }
    } else {
        Send(kind);
    }
}

void HTTP::Fault(int kind) {
    connecting[kind] = false;
    error[kind] = true;
}

void HTTP::reset() {
    connecting.clear();
    error.clear();
    send_time.clear();
    trial.clear();
}

}  // namespace _common
