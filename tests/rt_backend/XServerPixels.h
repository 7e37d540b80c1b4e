#pragma once
// Reads back what an X server shows (the one DISPLAY names), for the window tests; kept apart from
// the tests so that Xlib's macros meet no other header.
#include <cstdint>

struct _XDisplay;

class XServerPixels {
  public:
    XServerPixels();
    ~XServerPixels();
    XServerPixels(const XServerPixels&) = delete;
    XServerPixels& operator=(const XServerPixels&) = delete;

    bool connected() const { return display_ != nullptr; }
    // The colour at (x, y) of the screen as 0xRRGGBB; 0xDEADBEEF when it cannot be read.
    std::uint32_t at(int x, int y) const;

  private:
    _XDisplay* display_ = nullptr;
};
