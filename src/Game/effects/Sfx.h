#pragma once
// Sfx: one battle sound clip held in a fixed number of copies that play in turn, so that a clip
// struck again while it still sounds overlaps itself instead of cutting itself off.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/GAudio.h"

namespace Game {

class Sfx {
  public:
    // Makes copies instances of the named sound asset through G::audio.
    explicit Sfx(const std::string& clip, int copies = 5);
    virtual ~Sfx() = default;
    Sfx(const Sfx&) = delete;
    Sfx& operator=(const Sfx&) = delete;

    // Plays the next copy at that volume and pan; nothing while G::sfx_on is off.
    virtual void Play(double volume = 1, double pan = 0);

    std::vector<Data::GAudio::Transform> t;              // one transform per copy
    std::vector<std::shared_ptr<Data::GAudio::Clip>> s;  // the copies (null when the asset is missing)
    int total = 3;
    int cur = 0;

  private:
    Data::GAudio::Transform* st = nullptr;  // transform of the copy played last
};

}  // namespace Game
