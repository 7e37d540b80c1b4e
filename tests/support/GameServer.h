#pragma once
// A game server for the tests, on 127.0.0.1 at a free port: it answers the four requests of the
// game's server client (create, name, by, beat under "1.0/") with the reply documents the client
// reads, keeps accounts, names, codes, referrals and statistics in memory, and can be told to answer
// a request kind badly: no answer, a slow answer, HTTP 500, unreadable XML, a reply without success,
// a refusal, a 10 MB reply, repeated or malformed friend entries, values out of range.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace testsupport {

class GameServer {
  public:
    enum class Fault {
        NoAnswer,     // holds the request until released or the server stops
        Slow,         // answers normally after slowMs
        Http500,      // status 500
        BadXml,       // a body that is not XML
        NoSucc,       // well-formed, without the success element (or a refusal)
        Fail,         // a refusal with a reason
        Huge,         // a 10 MB body
        RepeatedRf,   // heartbeat: every friend listed twice, the second copy renamed
        MalformedRf,  // heartbeat: friend entries missing children or with text for numbers
        OutOfRange,   // values outside what the game accepts (act 99, code "12ab", negative u)
    };

    struct Account {
        std::string id, code, name, by, device, os;
        int u = 0;
        int act = 0;
        int minutes = 0, days = 0, training = 0, wins = 0, losses = 0;
        int beats = 0;
    };

    // secret: the shared secret the request check value is made with.
    explicit GameServer(std::string secret = "");
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    int port() const { return port_; }
    // The base address the client is given: "http://127.0.0.1:<port>/1.0/".
    std::string urlbase() const;

    // The next `times` requests of script ("create.php", "name.php", "by.php", "beat.php") get fault.
    void inject(const std::string& script, Fault fault, int times = 1);
    void setSlowMs(int ms) { slowMs_ = ms; }
    void setVersion(int v);
    // The refusal element that Fault::Fail answers with ("<fail>refused for the test</fail>" at first).
    void setRefusal(const std::string& failElement);
    // Lets every held request (Fault::NoAnswer) go without an answer.
    void releaseHeld();

    // A friend account that entered `code` (made directly, as if it had played elsewhere).
    std::string addFriend(const std::string& name, int act, const std::string& referrerCode);
    void removeFriend(const std::string& friendId);

    // What the server has seen.
    std::vector<std::string> requests() const;        // scripts, in arrival order
    std::vector<std::string> rejectedChecks() const;  // scripts whose check value did not match
    bool hasAccount(const std::string& id) const;
    Account account(const std::string& id) const;
    std::size_t accountCount() const;

  private:
    struct Reply {
        int status = 200;
        std::string body;
    };
    Reply handle(const std::string& script, const std::multimap<std::string, std::string>& query);
    Reply answer(const std::string& script, const std::multimap<std::string, std::string>& query,
                 bool& checkOk);
    std::string friendsOf(const std::string& code, const std::string& excluding) const;

    std::string secret_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    int slowMs_ = 3000;
    int version_ = 1;
    int nextCode_ = 104729;
    std::string refusal_ = "<fail>refused for the test</fail>";

    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool releaseHeld_ = false;
    bool stopping_ = false;
    std::map<std::string, std::deque<Fault>> faults_;
    std::map<std::string, Account> accounts_;
    std::vector<std::string> requests_;
    std::vector<std::string> rejected_;
};

}  // namespace testsupport
