#pragma once
// A class of the content's art library, as getDefinitionByName returns it: a vector symbol (an SVG
// file, instantiated as a MovieClip) or a bitmap symbol (a PNG file, instantiated as a Bitmap or a
// BitmapData). Shared and immutable; every instance made from it is new.
#include <memory>
#include <string>

namespace rt {

class Bitmap;
class BitmapData;
class DisplayObject;
class MovieClip;
struct SymbolDef;

class SymbolClass {
  public:
    enum class Kind { Vector, Bitmap };

    SymbolClass(std::string name, std::shared_ptr<const SymbolDef> vector);
    SymbolClass(std::string name, std::shared_ptr<const BitmapData> picture);

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }

    // A new instance: a MovieClip on its first frame, or a Bitmap of a fresh copy of the picture.
    std::shared_ptr<DisplayObject> create() const;
    // A new MovieClip; null for a bitmap symbol.
    std::shared_ptr<MovieClip> createMovieClip() const;
    // A fresh copy of the picture; null for a vector symbol.
    std::shared_ptr<BitmapData> createBitmapData() const;

  private:
    std::string name_;
    Kind kind_;
    std::shared_ptr<const SymbolDef> vector_;
    std::shared_ptr<const BitmapData> picture_;
};

}  // namespace rt
