#pragma once
// A sprite with a timeline of frames: the instances of the vector art symbols (see SymbolLibrary and
// content/art/README.md). Each frame shows its drawing and its named child clips (reachable with
// getChildByName); moving to another frame replaces them, except that a child that is the same on
// both frames stays the same object and keeps what the game changed on it (position, scale, ...).
// Children added by the game stay on top of the timeline's children on every frame.
//
// The timeline does not advance by itself: the game moves it with gotoAndStop, nextFrame and
// prevFrame (gotoAndPlay and play only mark it as playing; advance() steps a playing clip).
// Frame numbers are 1-based; numbers out of range are held to the first and last frame, and moving
// past the last frame with nextFrame stays on it.
#include <memory>
#include <string>
#include <vector>

#include "rt/display/Sprite.h"

namespace rt {

struct SymbolDef;
class SvgPicture;

class MovieClip : public Sprite {
  public:
    // An empty clip of one frame.
    MovieClip();
    // An instance of a parsed symbol, on its first frame.
    MovieClip(std::shared_ptr<const SymbolDef> def, std::string className);
    ~MovieClip() override;

    // The symbol's class name ("MovieClip" for clips that are no library symbol).
    const std::string& className() const { return className_; }

    int currentFrame() const { return current_ + 1; }
    int totalFrames() const;
    // The label of the current frame, or of the nearest labelled frame before it; empty when none.
    std::string currentLabel() const;
    // The label of the current frame itself; empty when it has none.
    std::string currentFrameLabel() const;
    bool isPlaying() const { return playing_; }

    void gotoAndStop(int frame);
    // A label, or a frame number written as text; an unknown label writes a line to the debug log and
    // leaves the clip where it is.
    void gotoAndStop(const std::string& label);
    void gotoAndStop(const char* label) { gotoAndStop(std::string(label)); }
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void gotoAndPlay(const char* label) { gotoAndPlay(std::string(label)); }
    void play() { playing_ = totalFrames() > 1; }
    void stop() { playing_ = false; }
    void nextFrame();
    void prevFrame();
    // One step of a playing clip: the next frame, wrapping from the last to the first.
    void advance();

    void renderContent(RenderContext& ctx) override;
    void addContentTo(SceneSignature& sig) const override;
    Rectangle contentBounds() const override;
    bool hitTestContent(double localX, double localY) const override;

  private:
    // Index of the frame labelled label, or -1.
    int findLabel(const std::string& label) const;
    void showFrame(int index);

    struct TimelineChild {
        std::shared_ptr<DisplayObject> object;
        std::string key;  // the authored child it shows; empty for pieces of drawing
    };

    std::shared_ptr<const SymbolDef> def_;
    std::string className_;
    int current_ = 0;
    bool playing_ = false;
    std::shared_ptr<SvgPicture> basePicture_;  // the frame's drawing below its first child
    std::vector<TimelineChild> timeline_;      // the frame's children, bottom first
};

}  // namespace rt
