#pragma once
// What the stage model's stand-ins note for tests (Stage_pending.cpp).
#include <string>
#include <vector>

namespace Game::pending {

// Paths handed to Global::LoadPng, oldest first.
extern std::vector<std::string> requestedPngs;

}  // namespace Game::pending
