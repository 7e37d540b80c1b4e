#pragma once
// A display object with an ordered list of children; index 0 is drawn first (bottom).
#include <memory>
#include <string_view>
#include <vector>

#include "rt/display/DisplayObject.h"

namespace rt {

class DisplayObjectContainer : public DisplayObject {
  public:
    ~DisplayObjectContainer() override;

    // Adding a child that already has a parent takes it from that parent first (re-adding to the
    // same container moves it to the top). Adding the container to itself or into one of its own
    // children throws DisplayError. Returns the child.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    // index 0 .. numChildren; out of range throws DisplayError.
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Throws DisplayError when child is not a child of this container.
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child) {
        return removeChild(child.get());
    }
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    // Removes the children at beginIndex .. endIndex (inclusive; endIndex -1 means the last).
    void removeChildren(int beginIndex = 0, int endIndex = -1);

    // True for the container itself and everything below it.
    bool contains(const DisplayObject* child) const;
    bool contains(const std::shared_ptr<DisplayObject>& child) const { return contains(child.get()); }
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // -1 when child is not a direct child (the runtime throws; callers here only ask about children).
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const std::shared_ptr<DisplayObject>& child) const {
        return getChildIndex(child.get());
    }
    void setChildIndex(const DisplayObject* child, int index);
    void setChildIndex(const std::shared_ptr<DisplayObject>& child, int index) {
        setChildIndex(child.get(), index);
    }
    void swapChildrenAt(int index1, int index2);
    // The first child with that name, or null.
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    int numChildren() const { return static_cast<int>(children_.size()); }

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    const std::vector<std::shared_ptr<DisplayObject>>* childList() const override { return &children_; }

  private:
    void detach(std::size_t index);

    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool mouseChildren_ = true;
};

}  // namespace rt
