#pragma once
// The system share sheet made for one service ("Twitter", "Facebook", "SinaWeibo"): the game sets a
// message, optionally a link and a picture, and launches it. Launching records the share (see Sharing).
#include <memory>
#include <string>

namespace rt {

class BitmapData;

class ShareSheet {
  public:
    explicit ShareSheet(std::string service) : service_(std::move(service)) {}

    bool setMessage(const std::string& message);
    bool addLink(const std::string& link);
    // The sheet keeps the picture until it is launched.
    bool addImage(std::shared_ptr<BitmapData> picture);
    void launch();

    const std::string& service() const { return service_; }

  private:
    std::string service_;
    std::string message_;
    std::string link_;
    std::shared_ptr<BitmapData> picture_;
};

}  // namespace rt
