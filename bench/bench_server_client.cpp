// The server client's work in one frame while the server takes connections and never answers: the
// replies handed over, then the upkeep's Check_Resend of every kind, which abandons and sends again
// as the resend rule says. No frame may wait on the network; max_ms is the longest frame seen.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "Data/Global.h"
#include "_common/HTTP.h"
#include "rt/net/HTTPService.h"
#include "rt/system/Clock.h"
#include "rt/system/Scheduler.h"

namespace {

// A listening socket that nobody accepts from: connections complete and then hear nothing.
class SilentServer {
  public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 256);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    int port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

void BM_ServerClientFrameWhileServerHangs(benchmark::State& state) {
    using _common::HTTP;
    using Data::Global;
    SilentServer server;
    rt::Clock::setVirtual(true);
    rt::HTTPService::setTimeoutMs(2000);
    HTTP::Reset();
    HTTP::urlbase = "http://127.0.0.1:" + std::to_string(server.port()) + "/1.0/";
    Global::player_id = "4123456789012345678";
    Global::invite_code = "4444";
    Global::by_code_submitting = "5555";
    double longest = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        rt::Scheduler::runPending();
        for (int kind = 1; kind <= 4; ++kind) HTTP::Check_Resend(kind);
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        longest = std::max(longest, ms);
        rt::Clock::advance(1000);  // a second a frame, so requests are abandoned and sent again often
    }
    state.counters["max_ms"] = longest;
    rt::HTTPService::shutdown();
    rt::Scheduler::clear();
    HTTP::Reset();
    HTTP::urlbase.clear();
    rt::HTTPService::setTimeoutMs(60000);
    rt::Clock::setVirtual(false);
}
BENCHMARK(BM_ServerClientFrameWhileServerHangs)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
