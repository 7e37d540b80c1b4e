/*
 * Fills a stage with a fixed picture of bitmaps, filtered texts, a gradient, an art symbol and a
 * moving square, then keeps it alive through two stage listeners. build() makes the whole display
 * tree under one root sprite and registers the listeners last, once the objects they touch exist.
 * From then on the stage drives the scene: a frame event turns the square and a touch adds a disc
 * where it landed. The destructor undoes both ties to the stage, so the scene has to be destroyed
 * before the stage it refers to.
 */
#include "support/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/SymbolClass.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/display/TextField.h"
#include "rt/display/TextFieldAutoSize.h"
#include "rt/filters/BlurFilter.h"
#include "rt/filters/ColorMatrixFilter.h"
#include "rt/filters/DropShadowFilter.h"
#include "rt/filters/GlowFilter.h"
#include "rt/input/TouchEvent.h"
#include "rt/text/TextFormat.h"

namespace {

// A 128 x 128 picture with a clear up and a clear left, so that turning and mirroring show.
std::shared_ptr<rt::BitmapData> makeTile() {
    auto bmp = std::make_shared<rt::BitmapData>(128, 128, true, 0x00000000);
    // Sixteen squares of 32 pixels cover the 128 x 128 picture completely, so none of the clear
    // fill shows. An even x + y gives the light green: (0, 0) is light, (1, 0) dark.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            bmp->fillRect(rt::Rectangle(x * 32, y * 32, 32, 32), (x + y) % 2 ? 0xFF2E7D32 : 0xFF66BB6A);
    // The arrow's tip is at (40, 6), left of the middle at 64, and the red disc sits at the lower
    // right. Mirroring therefore moves the tip to the right, which a centred arrow would not show.
    rt::Shape arrow;
    auto& g = arrow.graphics();
    g.lineStyle(4, 0x102010);
    g.beginFill(0xFFF176);
    g.moveTo(20, 108);
    g.lineTo(20, 40);
    g.lineTo(4, 40);
    g.lineTo(40, 6);
    g.lineTo(76, 40);
    g.lineTo(60, 40);
    g.lineTo(60, 108);
    g.lineTo(20, 108);
    g.endFill();
    g.beginFill(0xE53935);
    g.drawCircle(100, 100, 18);
    g.endFill();
    bmp->draw(arrow);
    return bmp;
}

std::shared_ptr<rt::TextField> makeText(const std::string& text, const std::string& font, double size,
                                        std::uint32_t color) {
    auto tf = std::make_shared<rt::TextField>();
    rt::TextFormat format;
    format.font = font;
    format.size = size;
    format.color = color;
    format.bold = true;
    tf->setDefaultTextFormat(format);
    tf->setAutoSize(rt::TextFieldAutoSize::LEFT);
    tf->setText(text);
    return tf;
}

}  // namespace

DemoScene::DemoScene(rt::Stage& stage) : stage_(stage) {}

DemoScene::~DemoScene() {
    // The listeners hold a bare pointer to this scene, so they must go before it does; a later
    // frame or touch would otherwise call into freed memory.
    for (int id : listeners_) stage_.removeEventListener(id);
    // The stage shares ownership of the root, so dropping root_ alone would leave the picture on
    // display.
    if (root_ && root_->parent()) root_->parent()->removeChild(root_.get());
}

std::unique_ptr<DemoScene> DemoScene::build(rt::Stage& stage) {
    std::unique_ptr<DemoScene> scene(new DemoScene(stage));
    auto& s = *scene;
    s.root_ = std::make_shared<rt::Sprite>();
    stage.addChild(s.root_);
    // The size is read once, here. Only the background and the hint at the bottom use it; the
    // other objects stand at fixed coordinates, and nothing is laid out again later.
    const double w = stage.stageWidth();
    const double h = stage.stageHeight();

    // Background: a vertical gradient over the whole stage.
    auto back = std::make_shared<rt::Shape>();
    rt::Matrix box;
    box.createGradientBox(w, h, M_PI / 2);
    back->graphics().beginGradientFill(rt::GradientType::Linear, {0x1A237E, 0x4A148C}, {1, 1}, {0, 255}, box);
    back->graphics().drawRect(0, 0, w, h);
    back->graphics().endFill();
    s.root_->addChild(back);

    // Bitmaps: the picture as it is, turned, mirrored, and turned and mirrored at once.
    auto tile = makeTile();
    auto plain = std::make_shared<rt::Bitmap>(tile);
    plain->setX(40);
    plain->setY(40);
    s.root_->addChild(plain);
    auto turned = std::make_shared<rt::Bitmap>(tile);
    turned->setX(260);
    turned->setY(40);
    turned->setRotation(30);
    turned->setSmoothing(true);
    s.root_->addChild(turned);
    auto mirrored = std::make_shared<rt::Bitmap>(tile);
    // A scale of -1 draws the picture leftwards from its x, so the width is added first: from 608
    // it reaches back to 480.
    mirrored->setX(480 + 128);
    mirrored->setY(40);
    mirrored->setScaleX(-1);
    s.root_->addChild(mirrored);
    auto both = std::make_shared<rt::Bitmap>(tile);
    both->setX(720 + 128);
    both->setY(60);
    both->setScaleX(-1);
    both->setRotation(-20);
    both->setSmoothing(true);
    s.root_->addChild(both);

    // A dimmed copy through a colour matrix, and a translucent one.
    auto grey = std::make_shared<rt::Bitmap>(tile);
    grey->setX(40);
    grey->setY(220);
    grey->setScaleX(0.5);
    grey->setScaleY(0.5);
    // The three colour rows are the same, which makes red, green and blue equal, and their weights
    // add up to 1, so white stays white. The arrow's yellow (255, 241, 118) becomes about 232 in
    // each. The last row keeps alpha.
    grey->setFilters({std::make_shared<rt::ColorMatrixFilter>(std::vector<double>{
        0.3, 0.59, 0.11, 0, 0, 0.3, 0.59, 0.11, 0, 0, 0.3, 0.59, 0.11, 0, 0, 0, 0, 0, 1, 0})});
    s.root_->addChild(grey);
    auto faded = std::make_shared<rt::Bitmap>(tile);
    faded->setX(120);
    faded->setY(220);
    faded->setScaleX(0.5);
    faded->setScaleY(0.5);
    faded->setAlpha(0.5);
    s.root_->addChild(faded);

    // Filtered texts in English and traditional Chinese.
    auto title = makeText("Tollvane", "Arial", 72, 0xFFFFFF);
    title->setX(230);
    title->setY(220);
    title->setFilters({std::make_shared<rt::GlowFilter>(0xFF6F00, 1, 8, 8, 3),
                       std::make_shared<rt::DropShadowFilter>(5, 45, 0x000000, 0.8, 4, 4)});
    s.root_->addChild(title);
    auto battle = makeText("戰鬥開始", "Arial Unicode MS", 56, 0xFFEB3B);
    battle->setX(230);
    battle->setY(330);
    battle->setFilters({std::make_shared<rt::GlowFilter>(0xB71C1C, 1, 6, 6, 4)});
    s.root_->addChild(battle);
    auto hint = makeText("Tap anywhere ⚔ 點擊任何地方", "Arial", 20, 0xE0E0E0);
    hint->setX(40);
    hint->setY(h - 50);
    s.root_->addChild(hint);

    // Art symbol: the first of a few symbols of the game's art library that the content pack has,
    // fitted into a framed spot. Without any, the framed spot stays empty and says so.
    constexpr double spotX = 700, spotY = 400, spotW = 200, spotH = 150;
    auto symbolSpot = std::make_shared<rt::Shape>();
    symbolSpot->graphics().lineStyle(2, 0xFFFFFF, 0.8);
    symbolSpot->graphics().beginFill(0x000000, 0.25);
    symbolSpot->graphics().drawRoundRect(spotX, spotY, spotW, spotH, 20, 20);
    symbolSpot->graphics().endFill();
    s.root_->addChild(symbolSpot);
    std::string shown = "no art symbol in the content";
    for (const char* name : kSymbolNames) {
        auto symbol = rt::SymbolLibrary::find(name);
        if (!symbol) continue;
        auto art = symbol->create();
        rt::Rectangle b = art->getBounds(art.get());
        // Empty bounds would make the divisions below divide by zero, so such a symbol is passed
        // over and the next name gets its turn.
        if (!(b.width > 0 && b.height > 0)) continue;
        // The smaller ratio keeps the proportions and fits both sides, at most 170 x 100, which
        // leaves the lower edge of the frame to the label.
        double scale = std::min((spotW - 30) / b.width, (spotH - 50) / b.height);
        art->setScaleX(scale);
        art->setScaleY(scale);
        // The bounds need not start at the symbol's origin, so its middle is what gets placed.
        // With b.x = -50, width 340 and scale 0.5, x is 800 - 120 * 0.5 = 740, and the art spans
        // 715 to 885, centred on 800.
        art->setX(spotX + spotW / 2 - (b.x + b.width / 2) * scale);
        art->setY(spotY + 10 + (spotH - 40) / 2 - (b.y + b.height / 2) * scale);
        s.root_->addChild(art);
        shown = name;
        break;
    }
    auto symbolLabel = makeText(shown, "Arial", 14, 0xFFFFFF);
    symbolLabel->setX(spotX + 12);
    symbolLabel->setY(spotY + spotH - 28);
    s.root_->addChild(symbolLabel);

    // A spinning, blurred-edge square: the frame loop is alive.
    s.spinner_ = std::make_shared<rt::Shape>();
    s.spinner_->graphics().beginFill(0x00E5FF);
    // Drawn around its own origin, so that it turns on its middle and not on a corner.
    s.spinner_->graphics().drawRect(-30, -30, 60, 60);
    s.spinner_->graphics().endFill();
    s.spinner_->setX(600);
    s.spinner_->setY(300);
    s.spinner_->setFilters({std::make_shared<rt::BlurFilter>(2, 2)});
    s.root_->addChild(s.spinner_);

    // The scene is on the heap and returning the unique_ptr moves only the pointer, so this
    // address stays good for the listeners.
    DemoScene* self = scene.get();
    s.listeners_.push_back(
        stage.addEventListener(rt::Event::ENTER_FRAME, [self](rt::Event&) { self->onFrame(); }));
    s.listeners_.push_back(stage.addEventListener(rt::TouchEvent::TOUCH_BEGIN, [self](rt::Event& e) {
        auto& t = static_cast<rt::TouchEvent&>(e);
        // Stage coordinates serve as root coordinates only because the root is never moved or
        // scaled here.
        self->addMarker(t.stageX, t.stageY);
    }));
    return scene;
}

void DemoScene::onFrame() {
    ++frames_;
    // Six degrees a frame make a full turn in 60 frames; fmod keeps the angle below 360, so frame
    // 61 gives 6.
    spinner_->setRotation(std::fmod(frames_ * 6.0, 360.0));
}

void DemoScene::addMarker(double x, double y) {
    // The oldest disc leaves both the display tree and the list before a new one is added, so the
    // count stays within kMaxMarkers. That limit must be at least 1, as front() needs a filled
    // list.
    if (static_cast<int>(markers_.size()) >= kMaxMarkers) {
        root_->removeChild(markers_.front().get());
        markers_.erase(markers_.begin());
    }
    auto marker = std::make_shared<rt::Shape>();
    auto& g = marker->graphics();
    g.lineStyle(4, 0xD50000);
    g.beginFill(kMarkerColor);
    g.drawCircle(0, 0, 16);
    g.endFill();
    marker->setX(x);
    marker->setY(y);
    root_->addChild(marker);
    markers_.push_back(marker);
}
