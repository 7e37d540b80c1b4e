#pragma once
// A frame script for the game's headless runs, written step by step: taps, key presses, repeated
// presses, and the frames whose screens are to be saved.
#include <map>
#include <sstream>
#include <string>

struct Spot {
    int x = 0, y = 0;
};

class PlayScript {
  public:
    void tap(int frame, Spot at) { lines_ << frame << " tap " << at.x << ' ' << at.y << '\n'; }

    // A key held down for `frames` frames; letters as their capital (the runtime's key codes).
    void press(int frame, int code, int frames) {
        lines_ << frame << " key " << code << " down\n" << frame + frames << " key " << code << " up\n";
    }

    // The key pressed for `hold` frames every `period` frames from `from` until `to`.
    void mash(int from, int to, int code, int period, int hold) {
        for (int f = from; f < to; f += period) press(f, code, hold);
    }

    // A fight against foes on either side, over and over from `from` until `to`, every `period`
    // frames: right ('D') held `hold` frames and attacks ('J') from `attackFrom` to `attackTo`
    // frames after it; then the same facing left ('A') from `turnLeftAt` frames on.
    struct Rhythm {
        int period, hold, attackFrom, attackTo, turnLeftAt;
    };
    void fight(int from, int to, const Rhythm& r) {
        for (int f = from; f < to; f += r.period) {
            press(f, 'D', r.hold);
            mash(f + r.attackFrom, f + r.attackTo, 'J', 6, 2);
            press(f + r.turnLeftAt, 'A', r.hold);
            mash(f + r.turnLeftAt + r.attackFrom, f + r.turnLeftAt + r.attackTo, 'J', 6, 2);
        }
    }

    // Foes that come from either side: a tap on the direction and four attacks each way.
    void fightOnBothSides(int from, int to) { fight(from, to, {54, 2, 3, 27, 27}); }

    // The direction held long enough to turn and step, three attacks, and a pause that lets the combo
    // end, since a direction tapped in the middle of an attack does not turn the hero.
    void fightFacingEachSide(int from, int to) { fight(from, to, {96, 6, 8, 26, 48}); }

    // Any other line of the script format after the frame number ("down 10 20 1", "deactivate").
    void raw(int frame, const std::string& line) { lines_ << frame << ' ' << line << '\n'; }

    // A screenshot at frame, compared with the golden picture of that name.
    void shot(int frame, const std::string& golden) { shots_[frame] = golden; }
    const std::map<int, std::string>& goldens() const { return shots_; }

    std::string text() const { return lines_.str(); }

    // The shot frames as --shot-at takes them.
    std::string shots() const {
        std::string list;
        for (const auto& [f, golden] : shots_) list += (list.empty() ? "" : ",") + std::to_string(f);
        return list;
    }

  private:
    std::ostringstream lines_;
    std::map<int, std::string> shots_;
};
