/*
 * Makes new instances of one art symbol from the source it holds; the constructor used fixes
 * kind_, and kind_ decides which of the create methods can give an object.
 */
#include "rt/display/SymbolClass.h"

#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/symbols/SymbolDef.h"

namespace rt {

SymbolClass::SymbolClass(std::string name, std::shared_ptr<const SymbolDef> vector)
    : name_(std::move(name)), kind_(Kind::Vector), vector_(std::move(vector)) {}

SymbolClass::SymbolClass(std::string name, std::shared_ptr<const BitmapData> picture)
    : name_(std::move(name)), kind_(Kind::Bitmap), picture_(std::move(picture)) {}

std::shared_ptr<DisplayObject> SymbolClass::create() const {
    if (kind_ == Kind::Vector) return createMovieClip();
    return std::make_shared<Bitmap>(createBitmapData());
}

std::shared_ptr<MovieClip> SymbolClass::createMovieClip() const {
    if (kind_ != Kind::Vector) return nullptr;
    return std::make_shared<MovieClip>(vector_, name_);
}

std::shared_ptr<BitmapData> SymbolClass::createBitmapData() const {
    if (kind_ != Kind::Bitmap || !picture_) return nullptr;
    // Cloned so that drawing into one instance leaves the shared picture and the other instances
    // unchanged, whereas movie clips are handed the same definition.
    return picture_->clone();
}

}  // namespace rt
