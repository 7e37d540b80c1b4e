/*
 * Moves a clip between the frames of a shared, read-only symbol and builds the children each frame
 * needs. The goto, next, previous and advance calls choose an index and pass it to showFrame,
 * which alone changes current_, the base picture and the timeline. Indexes are 0-based inside.
 * Drawing, bounds and hit testing combine what Sprite does with the base picture, which is not a
 * child.
 */
#include "rt/display/MovieClip.h"

#include <algorithm>

#include "rt/display/RenderContext.h"
#include "rt/display/SceneSignature.h"
#include "rt/display/SvgShape.h"
#include "rt/symbols/SymbolDef.h"
#include "rt/system/Log.h"

namespace rt {

namespace {

// One default frame stands in for a null or frameless symbol, so index 0 and the clamping to
// totalFrames() hold for every clip.
std::shared_ptr<const SymbolDef> emptyDef() {
    auto def = std::make_shared<SymbolDef>();
    def->frames.emplace_back();
    return def;
}

}  // namespace

MovieClip::MovieClip() : MovieClip(nullptr, "MovieClip") {}

MovieClip::MovieClip(std::shared_ptr<const SymbolDef> def, std::string className)
    : def_(def && !def->frames.empty() ? std::move(def) : emptyDef()), className_(std::move(className)) {
    playing_ = totalFrames() > 1;
    // Builds the children although current_ is 0 already: nothing is shown yet, so showFrame does
    // not take this for the same frame.
    showFrame(0);
}

MovieClip::~MovieClip() = default;

int MovieClip::totalFrames() const {
    return static_cast<int>(def_->frames.size());
}

std::string MovieClip::currentLabel() const {
    for (int i = current_; i >= 0; --i)
        if (!def_->frames[i].label.empty()) return def_->frames[i].label;
    return {};
}

std::string MovieClip::currentFrameLabel() const {
    return def_->frames[current_].label;
}

int MovieClip::findLabel(const std::string& label) const {
    for (int i = 0; i < totalFrames(); ++i)
        if (def_->frames[i].label == label) return i;
    return -1;
}

void MovieClip::gotoAndStop(int frame) {
    playing_ = false;
    showFrame(std::clamp(frame, 1, totalFrames()) - 1);
}

void MovieClip::gotoAndStop(const std::string& label) {
    playing_ = false;
    // At most eight digits are read as a number, so std::stoi stays within int; in a clip of 5
    // frames "12" gives index 4.
    int i = findLabel(label);
    // A frame number written as text names that frame unless some frame carries it as its label.
    if (i < 0 && !label.empty() && label.size() < 9 &&
        std::all_of(label.begin(), label.end(), [](char c) { return c >= '0' && c <= '9'; }))
        i = std::clamp(std::stoi(label), 1, totalFrames()) - 1;
    if (i < 0) {
        trace("MovieClip: frame label " + label + " not found in " + className_);
        return;
    }
    showFrame(i);
}

void MovieClip::gotoAndPlay(int frame) {
    gotoAndStop(frame);
    play();
}

// An unknown label still ends in play(), so a clip of several frames plays on from where it is.
void MovieClip::gotoAndPlay(const std::string& label) {
    gotoAndStop(label);
    play();
}

void MovieClip::nextFrame() {
    playing_ = false;
    if (current_ + 1 < totalFrames()) showFrame(current_ + 1);
}

void MovieClip::prevFrame() {
    playing_ = false;
    if (current_ > 0) showFrame(current_ - 1);
}

void MovieClip::advance() {
    if (!playing_) return;
    showFrame(current_ + 1 < totalFrames() ? current_ + 1 : 0);
}

void MovieClip::showFrame(int index) {
    const SymbolDef::Frame& frame = def_->frames[index];
    const bool sameFrame = index == current_ && (basePicture_ || !timeline_.empty());
    current_ = index;
    if (sameFrame) return;

    // Children of the old frame that are the same authored child on the new one carry over.
    std::vector<TimelineChild> old = std::move(timeline_);
    timeline_.clear();
    for (const TimelineChild& t : old)
        if (t.object->parent() == this) removeChild(t.object.get());

    basePicture_.reset();
    std::size_t i = 0;
    // Only a picture at the very bottom becomes the base picture; later ones become shapes, so
    // they keep their place between the child clips.
    if (!frame.items.empty() && frame.items[0].picture) {
        basePicture_ = frame.items[0].picture;
        i = 1;
    }
    for (; i < frame.items.size(); ++i) {
        const SymbolDef::Item& item = frame.items[i];
        TimelineChild t;
        if (item.picture) {
            t.object = std::make_shared<SvgShape>(item.picture);
        } else if (item.child) {
            t.key = item.child->key;
            auto reuse = std::find_if(old.begin(), old.end(), [&](const TimelineChild& o) {
                return o.key == t.key && o.object->name() == item.child->name;
            });
            if (reuse != old.end()) {
                t.object = reuse->object;
                reuse->key.clear();  // one authored child, one object
            } else {
                // The constructor shows the new clip's first frame, so clips nested in it are
                // built here too.
                auto clip = std::make_shared<MovieClip>(item.child->content, "MovieClip");
                clip->setName(item.child->name);
                clip->setMatrix(item.child->placement);
                t.object = clip;
            }
        } else {
            continue;
        }
        timeline_.push_back(std::move(t));
    }
    // Inserting at 0, 1, ... pushes the game's children up: with two timeline children, a game
    // child left at 0 ends at 2.
    for (std::size_t k = 0; k < timeline_.size(); ++k) addChildAt(timeline_[k].object, static_cast<int>(k));
}

void MovieClip::addContentTo(SceneSignature& sig) const {
    Sprite::addContentTo(sig);
    // Frame pictures belong to the symbol, which this clip holds.
    sig.add(static_cast<const void*>(basePicture_.get()));
}

void MovieClip::renderContent(RenderContext& ctx) {
    Sprite::renderContent(ctx);
    if (!basePicture_ || !ctx.mayShow(basePicture_->bounds())) return;
    // Below full opacity the group composes the picture first, so that its overlapping parts do
    // not show through each other.
    ctx.paintGroup([&] { basePicture_->render(ctx.cairo()); });
}

Rectangle MovieClip::contentBounds() const {
    Rectangle r = Sprite::contentBounds();
    if (basePicture_) r = r.unionWith(basePicture_->bounds());
    return r;
}

bool MovieClip::hitTestContent(double localX, double localY) const {
    if (Sprite::hitTestContent(localX, localY)) return true;
    // Tested by its box, so an empty corner of the drawing is hit too.
    return basePicture_ && basePicture_->bounds().contains(localX, localY);
}

}  // namespace rt
