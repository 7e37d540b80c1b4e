#pragma once
// Client: one connected client of a room match, as the key lock-step reads it. The online services
// fill it; only the fields the battle reads are here.
#include <string>

namespace NetworkData {

class Client {
  public:
    bool online = false;
    int leave_f = 0;   // the battle clock at which the client left
    std::string page;  // the page the client shows; "WAITROOM" while it waits in the room
};

}  // namespace NetworkData
