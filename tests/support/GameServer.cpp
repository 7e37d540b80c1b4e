/*
 * Runs an HTTP server on its own thread and answers the game's requests from accounts held in
 * memory. The constructor's route passes each matching POST to handle, which logs the script,
 * takes the next queued fault if there is one and, unless that fault replaces the whole reply,
 * lets answer verify the check value and read or change the account. Handlers run on httplib's
 * threads while a test calls the public methods, so one mutex guards accounts, fault queues and
 * logs. Held and slow requests wait on a condition variable, which the destructor must wake before
 * it joins the thread.
 */
#include "support/GameServer.h"

#include <httplib.h>

#include <cstdint>
#include <cstdio>
#include <optional>

namespace testsupport {

namespace {

// The check number of a request, as the server recomputes it: FNV-1a over the secret, the six
// random digits and the player's id, folded to 16 bits, in lower-case hexadecimal.
std::string checkNumber(const std::string& secret, const std::string& six, const std::string& id) {
    // The hash runs on through the three parts without a separator, so a client must feed the same
    // bytes in the same order. Reading them as unsigned char keeps bytes above 0x7F, as in UTF-8
    // ids, from being sign-extended.
    std::uint32_t h = 2166136261u;
    for (const std::string* part : {&secret, &six, &id})
        for (unsigned char ch : *part) h = (h ^ ch) * 16777619u;
    char buf[8];
    // No leading zeros are written: a folded value of 0x00ab gives "ab". The result is therefore
    // one to four digits long, which the length test in answer relies on.
    std::snprintf(buf, sizeof buf, "%x", (h ^ (h >> 16)) & 0xffffu);
    return buf;
}

// A missing parameter reads as an empty string, so a request without r fails the check and a
// missing statistic becomes 0 through number.
std::string param(const std::multimap<std::string, std::string>& q, const std::string& key) {
    auto it = q.find(key);
    return it == q.end() ? std::string() : it->second;
}

// Empty text, text that does not start with a number and values too big for int all make stoi
// throw and count as 0. Trailing text is ignored: "12ab" gives 12.
int number(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (...) {
        return 0;
    }
}

// Player names go into the reply as element text, where these three characters would break the
// XML. Each input character is looked at once, so an ampersand just written is not escaped again,
// and UTF-8 bytes pass through unchanged.
std::string escape(const std::string& text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

}  // namespace

GameServer::GameServer(std::string secret) : secret_(std::move(secret)), server_(new httplib::Server) {
    // The captured group is the bare script name, such as "beat.php", the key that faults and the
    // request log use. Paths that do not fit the pattern never reach handle and are not logged.
    server_->Post(R"(/1\.0/([a-z]+\.php))", [this](const httplib::Request& req, httplib::Response& res) {
        std::multimap<std::string, std::string> query(req.params.begin(), req.params.end());
        Reply reply = handle(req.matches[1], query);
        res.status = reply.status;
        res.set_content(reply.body, "text/xml");
    });
    // Binding comes before the thread starts, so port_ is set by the time the listening thread or
    // a caller of urlbase reads it.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Requests sent before the loop runs wait in the listening socket's queue, so nothing is lost;
    // waiting here keeps the first test's timing plain.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

GameServer::~GameServer() {
    {
        // The flag is set under the mutex so that a handler which has just tested its wait
        // condition cannot miss the notification. Without this wake-up, stopping could take as
        // long as a held request's 30 seconds.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string GameServer::urlbase() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/1.0/";
}

// Faults are appended, so different kinds queue up per script and each request uses up one, in the
// order they were injected.
void GameServer::inject(const std::string& script, Fault fault, int times) {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < times; ++i) faults_[script].push_back(fault);
}

void GameServer::setVersion(int v) {
    std::lock_guard lock(mutex_);
    version_ = v;
}

// The text goes into the reply as it stands, without escaping, so it has to be a complete XML
// element.
void GameServer::setRefusal(const std::string& failElement) {
    std::lock_guard lock(mutex_);
    refusal_ = failElement;
}

void GameServer::releaseHeld() {
    {
        std::lock_guard lock(mutex_);
        // The flag stays set until the next NoAnswer request clears it on arrival, so a release
        // made before the request comes in does not count. Once requests() lists the held request,
        // it is already waiting, because handle keeps the mutex from logging it until the wait
        // begins.
        releaseHeld_ = true;
    }
    released_.notify_all();
}

// The first account made gets code 104729 and so the id "friend104729". The friend shows up in the
// next heartbeat reply of the account whose code equals referrerCode; whether such an account
// exists is not checked here.
std::string GameServer::addFriend(const std::string& name, int act, const std::string& referrerCode) {
    std::lock_guard lock(mutex_);
    Account a;
    a.code = std::to_string(nextCode_++);
    a.id = "friend" + a.code;
    a.name = name;
    a.act = act;
    a.by = referrerCode;
    accounts_[a.id] = a;
    return a.id;
}

void GameServer::removeFriend(const std::string& friendId) {
    std::lock_guard lock(mutex_);
    accounts_.erase(friendId);
}

std::vector<std::string> GameServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> GameServer::rejectedChecks() const {
    std::lock_guard lock(mutex_);
    return rejected_;
}

bool GameServer::hasAccount(const std::string& id) const {
    std::lock_guard lock(mutex_);
    return accounts_.count(id) != 0;
}

// Returns a copy, which the test can read without the lock while requests go on changing the
// original. An unknown id gives a default Account; hasAccount tells the two apart.
GameServer::Account GameServer::account(const std::string& id) const {
    std::lock_guard lock(mutex_);
    auto it = accounts_.find(id);
    return it == accounts_.end() ? Account{} : it->second;
}

std::size_t GameServer::accountCount() const {
    std::lock_guard lock(mutex_);
    return accounts_.size();
}

GameServer::Reply GameServer::handle(const std::string& script,
                                     const std::multimap<std::string, std::string>& query) {
    std::unique_lock lock(mutex_);
    requests_.push_back(script);
    std::optional<Fault> fault;
    // The fault is used up here, before the check value is looked at, so a request with a wrong
    // check consumes one too.
    if (auto it = faults_.find(script); it != faults_.end() && !it->second.empty()) {
        fault = it->second.front();
        it->second.pop_front();
    }
    if (fault == Fault::NoAnswer) {
        releaseHeld_ = false;
        // Waiting gives up the mutex, so other requests and the test's own calls go on meanwhile.
        released_.wait_for(lock, std::chrono::seconds(30), [&] { return releaseHeld_ || stopping_; });
        return {500, ""};  // the client has given up on it long before; this only frees the thread
    }
    if (fault == Fault::Slow) {
        // Only shutdown cuts the delay short; releaseHeld does not. The request then continues
        // below to its normal answer.
        released_.wait_for(lock, std::chrono::milliseconds(slowMs_), [&] { return stopping_; });
    }
    // The faults from here to NoSucc reply before answer runs, so they leave the accounts
    // unchanged and do not verify the check value.
    if (fault == Fault::Http500) return {500, "<r><error>internal</error></r>"};
    if (fault == Fault::BadXml) return {200, "<r><succ/><c>1234"};
    if (fault == Fault::Huge) return {200, std::string(10u << 20, 'x')};
    if (fault == Fault::Fail) return {200, "<r>" + refusal_ + "</r>"};
    if (fault == Fault::NoSucc) return {200, "<r><c>123456</c><u>7</u></r>"};

    // The remaining faults alter the reply only after answer has run, so the account is updated as
    // in a normal request, and a wrong check value is reported in place of the fault.
    bool checkOk = true;
    Reply reply = answer(script, query, checkOk);
    if (!checkOk) {
        rejected_.push_back(script);
        return {200, "<r><fail>bad check</fail></r>"};
    }
    // Scripts without a case here, such as name.php, get their normal reply although the fault has
    // been used up.
    if (fault == Fault::OutOfRange) {
        if (script == "create.php") return {200, "<r><succ/><c>12ab</c><u>-5</u></r>"};
        if (script == "by.php") return {200, "<r><succ/><c>not-a-code</c></r>"};
        if (script == "beat.php")
            return {200,
                    "<r><succ/><u>-3</u><v>99999999999</v><rf><n>Far</n><a>99</a><c>4567</c></rf>"
                    "<rf><n>Neg</n><a>-1</a><c>-20</c></rf></r>"};
    }
    if (fault == Fault::MalformedRf && script == "beat.php")
        return {200,
                "<r><succ/><u>1</u><rf/><rf><n>NoCode</n><a>2</a></rf><rf><n>Text</n><a>x</a><c>abc</c></rf>"
                "<rf><n>" +
                    std::string(300, 'N') + "</n><a>1</a><c>5555</c></rf></r>"};
    if (fault == Fault::RepeatedRf && script == "beat.php") {
        std::string body = reply.body;
        std::size_t end = body.rfind("</r>");
        std::string extra;
        // Copies each friend entry and puts "again " before its name, so Bo is listed a second
        // time as "again Bo". Searching for plain tags works because escape keeps them out of
        // names. The copies go in before the closing root tag, after all the first entries.
        for (std::size_t at = body.find("<rf>"); at != std::string::npos; at = body.find("<rf>", at + 1)) {
            std::string entry = body.substr(at, body.find("</rf>", at) + 5 - at);
            std::size_t n = entry.find("<n>");
            if (n != std::string::npos) entry.insert(n + 3, "again ");
            extra += entry;
        }
        body.insert(end, extra);
        return {200, body};
    }
    return reply;
}

// Expects mutex_ to be held by handle and must not lock it again, as std::mutex is not recursive.
// When checkOk comes back false, the returned Reply is empty and no account has been touched.
GameServer::Reply GameServer::answer(const std::string& script,
                                     const std::multimap<std::string, std::string>& query, bool& checkOk) {
    const std::string id = param(query, "id");
    const std::string r = param(query, "r");
    // r is six digits, the first a 1, followed by the check number of one to four digits, hence 7
    // to 10 characters. The length is tested first so that r[0] and the substr calls stay in
    // range.
    checkOk = r.size() >= 7 && r.size() <= 10 && r[0] == '1' &&
              r.substr(6) == checkNumber(secret_, r.substr(0, 6), id);
    if (!checkOk) return {};

    if (script == "create.php") {
        // The lookup inserts a blank account for a new id, recognised by its empty id field. A
        // repeated create keeps the code and u and only refreshes the os and device.
        Account& a = accounts_[id];
        if (a.id.empty()) {
            a.id = id;
            a.code = std::to_string(nextCode_++);
        }
        a.os = param(query, "o");
        a.device = param(query, "dv");
        return {200, "<r><succ/><c>" + a.code + "</c><u>" + std::to_string(a.u) + "</u></r>"};
    }
    auto it = accounts_.find(id);
    if (it == accounts_.end()) return {200, "<r><fail>no such account</fail></r>"};
    Account& a = it->second;
    if (script == "name.php") {
        a.name = param(query, "n");
        return {200, "<r><succ/></r>"};
    }
    if (script == "by.php") {
        const std::string code = param(query, "c");
        // A code can be entered once per account. The player's own code is refused before the
        // search, which would otherwise find it among the accounts.
        if (!a.by.empty()) return {200, "<r><fail>already entered a code</fail></r>"};
        if (code == a.code) return {200, "<r><fail>this is your own code</fail></r>"};
        bool known = false;
        for (const auto& [otherId, other] : accounts_) known = known || other.code == code;
        if (!known) return {200, "<r><fail>no player has this code</fail></r>"};
        a.by = code;
        return {200, "<r><succ/><c>" + code + "</c></r>"};
    }
    if (script == "beat.php") {
        a.minutes = number(param(query, "m"));
        a.days = number(param(query, "td"));
        a.training = number(param(query, "tt"));
        a.wins = number(param(query, "tw"));
        a.losses = number(param(query, "tl"));
        a.act = number(param(query, "actr"));
        a.beats++;
        // The reply carries the client's own count plus one: u=6 is answered with 7, and a missing
        // or unreadable u with 1.
        a.u = number(param(query, "u")) + 1;
        return {200, "<r><succ/><u>" + std::to_string(a.u) + "</u><v>" + std::to_string(version_) + "</v>" +
                         friendsOf(a.code, a.id) + "</r>"};
    }
    // Reached by script names that fit the route but have no case above, and only for an existing
    // account; an unknown id has already been refused.
    return {404, ""};
}

// Lists the accounts that entered this code, in order of id, as the map is sorted. It reads
// accounts_ without locking, so the caller must hold mutex_.
std::string GameServer::friendsOf(const std::string& code, const std::string& excluding) const {
    std::string out;
    for (const auto& [id, other] : accounts_) {
        if (id == excluding || other.by != code) continue;
        out += "<rf><n>" + escape(other.name) + "</n><a>" + std::to_string(other.act) + "</a><c>" +
               other.code + "</c></rf>";
    }
    return out;
}

}  // namespace testsupport
