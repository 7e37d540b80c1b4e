#pragma once
// DramaA: one actor's move in a step of a story drama. The drama director of the world tick hands it
// to the character whose dramaId equals id; the character plays it (ObjH::DramaAI) and lets go of it
// when done.
#include <optional>
#include <string>

namespace rt {
class Xml;
}

namespace Storys {

class DramaA {
  public:
    std::string id;                  // the actor
    int f = -1;                      // facing to take (0 right, 1 left); -1 keeps it
    int x = -1;                      // target x; -1: the move does not walk
    int y = -1;                      // height to put the character at; -1 keeps it
    int z = 0;                       // target depth
    int t = -2;                      // team to join; -2 keeps it (-1 is no team)
    int c = -1;                      // controller to take; -1 keeps it
    std::optional<std::string> ac;   // action word or action name to perform
    std::optional<std::string> wac;  // the state to wait for

    // Reads an <a> step element of a drama action.
    void LoadDramaA(const rt::Xml& e);
};

}  // namespace Storys
