#pragma once
// A sound device for tests: every clip made and every play is recorded, channels end only when a
// test says so, and a test can refuse channels as a busy or absent device would.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Data/GAudio.h"

class FakeAudio : public Data::GAudio {
  public:
    struct Channel;

    struct Play {
        std::string clip;  // asset name
        int instance = 0;  // which instance of the clip (in creation order, from 0)
        double startMs = 0;
        int loops = 0;
        Transform transform;
        std::shared_ptr<Channel> channel;  // null when refused
    };

    struct Channel : Data::GAudio::Channel {
        double pos = 0;
        bool stopped = false;
        Transform transform;
        std::map<int, std::function<void()>> listeners;
        int nextId = 1;

        double position() const override { return pos; }
        void stop() override { stopped = true; }
        void setTransform(const Transform& t) override { transform = t; }
        int addCompleteListener(std::function<void()> fn) override {
            listeners[nextId] = std::move(fn);
            return nextId++;
        }
        void removeCompleteListener(int id) override { listeners.erase(id); }
        // The play reaches its end: the listeners run as the runtime would run them, between frames.
        void complete() {
            auto copy = listeners;
            for (auto& l : copy) l.second();
        }
    };

    struct Clip : Data::GAudio::Clip {
        FakeAudio* owner = nullptr;
        std::string name;
        int instance = 0;
        double lengthMs = 60000;

        std::shared_ptr<Data::GAudio::Channel> play(double startMs, int loops, const Transform& t) override {
            Play p{name, instance, startMs, loops, t, nullptr};
            if (!owner->refuseChannels) {
                p.channel = std::make_shared<Channel>();
                p.channel->pos = startMs;
                p.channel->transform = t;
            }
            owner->plays.push_back(p);
            return p.channel;
        }
        double length() const override { return lengthMs; }
    };

    std::shared_ptr<Data::GAudio::Clip> clip(const std::string& name) override {
        if (unknown.count(name)) return nullptr;
        auto c = std::make_shared<Clip>();
        c->owner = this;
        c->name = name;
        c->instance = instances[name]++;
        made.push_back(name);
        return c;
    }

    // Plays of one clip, in order.
    std::vector<Play> playsOf(const std::string& name) const {
        std::vector<Play> out;
        for (const auto& p : plays)
            if (p.clip == name) out.push_back(p);
        return out;
    }
    const Play& last() const { return plays.back(); }

    std::vector<std::string> made;
    std::vector<Play> plays;
    std::map<std::string, int> instances;
    std::map<std::string, bool> unknown;  // names that have no asset
    bool refuseChannels = false;
};
