/*
 * Keeps the ordered child list and the children's raw parent links in step. A child joins through
 * addChildAt(), which first takes it out of its old container, and leaves through detach();
 * reordering touches the list alone. Arguments are checked before anything changes, so a refused
 * call leaves the tree as it was.
 */
#include "rt/display/DisplayObjectContainer.h"

#include <algorithm>
#include <string>

#include "rt/display/DisplayError.h"

namespace rt {

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children held elsewhere by a shared pointer outlive the container, and their raw link would
    // then dangle.
    for (auto& child : children_) child->parent_ = nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    if (!child) throw DisplayError("addChild: the child is null");
    int index = numChildren();
    if (child->parent_ == this) --index;  // it moves to the top of this list
    return addChildAt(std::move(child), index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child,
                                                                  int index) {
    if (!child) throw DisplayError("addChildAt: the child is null");
    if (child.get() == this) throw DisplayError("addChildAt: an object cannot be added to itself");
    // A loop of parents would make walks up the tree, such as root(), run forever.
    for (const DisplayObject* p = this; p; p = p->parent_) {
        if (p == child.get()) throw DisplayError("addChildAt: an object cannot be added into its own child");
    }
    // The index counts positions after the child has left its old place: with A, B, C here, A may
    // go to 0 through 2, and 2 gives B, C, A.
    int limit = numChildren() - (child->parent_ == this ? 1 : 0);
    if (index < 0 || index > limit) {
        throw DisplayError("addChildAt: index " + std::to_string(index) + " is out of range");
    }
    if (DisplayObjectContainer* old = child->parent_) {
        auto it = std::find(old->children_.begin(), old->children_.end(), child);
        if (it != old->children_.end()) old->detach(static_cast<std::size_t>(it - old->children_.begin()));
    }
    // Must follow detach(), which clears the link.
    child->parent_ = this;
    children_.insert(children_.begin() + index, child);
    return child;
}

void DisplayObjectContainer::detach(std::size_t index) {
    // The link is cleared first because erase may drop the last reference and destroy the child.
    // Callers must pass a valid index.
    children_[index]->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child) {
    int index = getChildIndex(child);
    if (index < 0) throw DisplayError("removeChild: the object is not a child of this container");
    return removeChildAt(index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        throw DisplayError("removeChildAt: index " + std::to_string(index) + " is out of range");
    }
    auto child = children_[static_cast<std::size_t>(index)];
    detach(static_cast<std::size_t>(index));
    return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
    // Clearing an empty list is allowed; without this line the range 0 to -1 would be refused
    // below.
    if (numChildren() == 0 && beginIndex == 0) return;
    if (endIndex < 0) endIndex = numChildren() - 1;
    if (beginIndex < 0 || endIndex >= numChildren() || beginIndex > endIndex) {
        throw DisplayError("removeChildren: range is out of bounds");
    }
    // Going backwards keeps the lower indexes valid: removing 1 to 2 from A, B, C, D takes C, then
    // B.
    for (int i = endIndex; i >= beginIndex; --i) detach(static_cast<std::size_t>(i));
}

bool DisplayObjectContainer::contains(const DisplayObject* child) const {
    // Walks up from the object, so a container contains itself and null gives false.
    for (const DisplayObject* p = child; p; p = p->parent()) {
        if (p == this) return true;
    }
    return false;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) {
        throw DisplayError("getChildAt: index " + std::to_string(index) + " is out of range");
    }
    return children_[static_cast<std::size_t>(index)];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    if (!child || child->parent_ != this) return -1;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) throw DisplayError("setChildIndex: the object is not a child of this container");
    if (index < 0 || index >= numChildren()) {
        throw DisplayError("setChildIndex: index " + std::to_string(index) + " is out of range");
    }
    // The index is the place in the finished list: moving A to 2 in A, B, C gives B, C, A. This
    // copy keeps the child alive between erase and insert.
    auto keep = children_[static_cast<std::size_t>(from)];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, std::move(keep));
}

void DisplayObjectContainer::swapChildrenAt(int index1, int index2) {
    if (index1 < 0 || index1 >= numChildren() || index2 < 0 || index2 >= numChildren()) {
        throw DisplayError("swapChildrenAt: index out of range");
    }
    std::swap(children_[static_cast<std::size_t>(index1)], children_[static_cast<std::size_t>(index2)]);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
    // Looks at direct children only; among equal names the lowest index wins.
    for (const auto& child : children_) {
        if (child->name() == name) return child;
    }
    return nullptr;
}

}  // namespace rt
