#pragma once
// StoryScript: room for a bar's script; a bar carries none today.
namespace Storys {

class StoryScript {};

}  // namespace Storys
