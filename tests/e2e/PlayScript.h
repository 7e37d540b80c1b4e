#pragma once
// A frame script for the game's headless runs, written step by step: taps, key presses, repeated
// presses, and the frames whose screens are to be saved.
#include <set>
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

    // A fight against foes that come from either side: turn right ('D') and attack ('J') four times,
    // turn left ('A') and attack four times, over and over from `from` until `to`.
    void fightOnBothSides(int from, int to) {
        for (int f = from; f < to; f += 54) {
            press(f, 'D', 2);
            mash(f + 3, f + 27, 'J', 6, 2);
            press(f + 27, 'A', 2);
            mash(f + 30, f + 54, 'J', 6, 2);
        }
    }

    // A fight that faces each side in turn: the direction held long enough to turn and step
    // ('D', then 'A'), three attacks ('J'), and a pause that lets the combo end, since a direction
    // tapped in the middle of an attack does not turn the hero. Over and over from `from` until `to`.
    void fightFacingEachSide(int from, int to) {
        for (int f = from; f < to; f += 96) {
            press(f, 'D', 6);
            mash(f + 8, f + 26, 'J', 6, 2);
            press(f + 48, 'A', 6);
            mash(f + 56, f + 74, 'J', 6, 2);
        }
    }

    // Any other line of the script format after the frame number ("down 10 20 1", "deactivate").
    void raw(int frame, const std::string& line) { lines_ << frame << ' ' << line << '\n'; }

    void shot(int frame) { shots_.insert(frame); }

    std::string text() const { return lines_.str(); }

    // The shot frames as --shot-at takes them.
    std::string shots() const {
        std::string list;
        for (int f : shots_) list += (list.empty() ? "" : ",") + std::to_string(f);
        return list;
    }

  private:
    std::ostringstream lines_;
    std::set<int> shots_;
};
