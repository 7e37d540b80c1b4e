#pragma once
// Events and dispatchers, as the runtime delivers them to the game's listeners.
#include <functional>
#include <string>
#include <vector>

namespace rt {

class EventDispatcher;

struct Event {
    // Event types the game listens for.
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* PROGRESS = "progress";

    explicit Event(std::string type, bool cancelable = false)
        : type(std::move(type)), cancelable(cancelable) {}
    virtual ~Event() = default;

    std::string type;
    bool cancelable = false;
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;

    void preventDefault() {
        if (cancelable) defaultPrevented_ = true;
    }
    bool isDefaultPrevented() const { return defaultPrevented_; }

  private:
    bool defaultPrevented_ = false;
};

class EventDispatcher {
  public:
    using Listener = std::function<void(Event&)>;

    virtual ~EventDispatcher() = default;

    // Returns an id for removeEventListener. Listeners run in the order they were added.
    int addEventListener(const std::string& type, Listener listener) {
        listeners_.push_back({type, nextId_, std::move(listener)});
        return nextId_++;
    }
    void removeEventListener(int id) {
        for (auto& l : listeners_)
            if (l.id == id) l.removed = true;
    }
    void removeEventListeners(const std::string& type) {
        for (auto& l : listeners_)
            if (l.type == type) l.removed = true;
    }
    bool hasEventListener(const std::string& type) const {
        for (const auto& l : listeners_)
            if (!l.removed && l.type == type) return true;
        return false;
    }

    // Calls the listeners of event.type; a listener added or removed during dispatch takes effect
    // from the next dispatch. Returns false when a cancelable event was prevented.
    bool dispatchEvent(Event& event) {
        event.target = event.target ? event.target : this;
        event.currentTarget = this;
        std::size_t count = listeners_.size();
        ++dispatching_;
        for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
            if (listeners_[i].removed || listeners_[i].type != event.type) continue;
            Listener copy = listeners_[i].fn;  // the listener may remove itself
            copy(event);
        }
        if (--dispatching_ == 0) {
            std::erase_if(listeners_, [](const Entry& e) { return e.removed; });
        }
        return !event.isDefaultPrevented();
    }

  private:
    struct Entry {
        std::string type;
        int id;
        Listener fn;
        bool removed = false;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    int dispatching_ = 0;
};

// Progress of a load: bytes received so far and the expected total.
struct ProgressEvent : Event {
    ProgressEvent(std::string type, double bytesLoaded, double bytesTotal)
        : Event(std::move(type)), bytesLoaded(bytesLoaded), bytesTotal(bytesTotal) {}
    double bytesLoaded = 0;
    double bytesTotal = 0;
};

// A load that failed; text says why.
struct IOErrorEvent : Event {
    IOErrorEvent(std::string type, std::string text) : Event(std::move(type)), text(std::move(text)) {}
    std::string text;
};

}  // namespace rt
