#pragma once
// Whether anything of the window is on screen, followed through the window system's notices. A
// minimised window stays unseen until it is restored (or maximised), a hidden one until it is shown
// again; a request to repaint means part of it is on screen whatever came before. Kept apart from the
// game's activation (focus), which the game reacts to by its own rules.

namespace rt {

class WindowVisibility {
  public:
    enum class Notice { Minimized, Restored, Maximized, Hidden, Shown, Exposed };

    void note(Notice notice) {
        switch (notice) {
            case Notice::Minimized:
                minimized_ = true;
                break;
            case Notice::Restored:
            case Notice::Maximized:
                minimized_ = false;
                break;
            case Notice::Hidden:
                hidden_ = true;
                break;
            case Notice::Shown:
                hidden_ = false;
                break;
            case Notice::Exposed:
                minimized_ = hidden_ = false;
                break;
        }
    }
    bool visible() const { return !minimized_ && !hidden_; }

  private:
    bool minimized_ = false;
    bool hidden_ = false;
};

}  // namespace rt
