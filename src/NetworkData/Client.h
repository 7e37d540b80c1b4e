#pragma once
// Client: one client device of a match, with the display names of its three controllers. This device
// is always client 0; the key lock-step reads the others' state (always offline in this game).
#include <array>
#include <string>

namespace NetworkData {

class Client {
  public:
    Client() = default;
    Client(const std::string& name, bool online, const std::string& p0, const std::string& p1,
           const std::string& p2, bool hasplayer, bool pausegame, const std::string& page, int latency,
           const std::string& cc, int leave_f)
        : name(name),
          p{p0, p1, p2},
          online(online),
          hasplayer(hasplayer),
          pausegame(pausegame),
          page(page),
          leave_f(leave_f),
          latency(latency),
          cc(cc) {}

    // Empties the names and the page and marks the client offline; the other fields stay.
    void ClearAll() {
        p = {std::string(), std::string(), std::string()};
        page.clear();
        name.clear();
        online = false;
    }

    std::string name;
    std::array<std::string, 3> p;  // display names of the client's three controllers
    bool online = false;
    bool hasplayer = false;
    bool pausegame = false;
    std::string page;  // the page the client shows; "WAITROOM" while it waits in the room
    int leave_f = 0;   // the battle clock at which the client left
    int latency = 0;
    std::string cc;
};

}  // namespace NetworkData
