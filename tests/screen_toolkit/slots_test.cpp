// Widget slots: range clears take widgets off the stage and empty their slots, the display-list
// helpers keep the last shown widget on top, and symbol runs are rasterised frame by frame.
#include <algorithm>
#include <fstream>

#include "ToolkitFixture.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Sprite.h"
#include "rt/system/Log.h"
#include "support/TempDir.h"

namespace screen_toolkit {
namespace {

// Checks the toolkit's slot tables against the stage: tests fill slots through the app or by hand,
// clear a range, then ask both whether the table entry is gone and whether the object has left the
// stage. The helpers picture and text put one widget of each kind in a slot, so a single pass can
// compare three tables. The last two tests leave slots aside and turn art symbols into bitmaps,
// judged by pixel colour or by count.
class Slots : public ToolkitTest {
  protected:
    // A picture slot with its display bitmap on the stage.
    void picture(int i) {
        app.ui_bmp[i] = std::make_shared<rt::BitmapData>(4, 4);
        app.ui_bm[i] = std::make_shared<rt::Bitmap>(app.ui_bmp[i]);
        app.AddChildIfNotContains(app.ui_bm[i]);
    }
    void text(int i) { app.ShowUIText(i, "slot " + std::to_string(i), 0xffffff, 0, 0, 100, 20, "l"); }
    // Uses find, so that asking about a cleared slot does not add an entry to the table. A key
    // that holds a null pointer counts as empty too.
    static bool filled(const auto& table, int i) {
        auto it = table.find(i);
        return it != table.end() && it->second;
    }
};

TEST_F(Slots, PopUpClearLeavesTheHostScreenAlone) {
    app.AddButton(3, "tk_button", 10, 10);
    app.AddButton(7001, "tk_button", 10, 10);
    // These differ from the 10, 10 given to AddButton, so the last two checks show that a clear
    // keeps whatever position the tables hold.
    app.buttons_x[7001] = 480;
    app.buttons_y[7001] = 320;
    // A picture made without a display bitmap.
    app.buttons_bmp[7005] = std::make_shared<rt::BitmapData>(4, 4);
    // Copied before the clear, which empties slot 7001; onStage needs the object itself
    // afterwards.
    const auto popUp = app.buttons_bm[7001], host = app.buttons_bm[3];

    // The range covers 7001 and 7005 but not 3. Slot 7005 has no display bitmap, so its picture
    // must go even without one.
    app.ButtonsClear(7000, 99999);
    EXPECT_FALSE(filled(app.buttons_bm, 7001));
    EXPECT_FALSE(filled(app.buttons_bmp, 7001));
    EXPECT_FALSE(filled(app.buttons_on_bmp, 7001));
    EXPECT_FALSE(filled(app.buttons_bmp, 7005));
    EXPECT_FALSE(onStage(popUp));
    EXPECT_TRUE(onStage(host));
    EXPECT_TRUE(filled(app.buttons_bm, 3) && filled(app.buttons_bmp, 3) && filled(app.buttons_on_bmp, 3));
    EXPECT_EQ(app.buttons_x[7001], 480);
    EXPECT_EQ(app.buttons_y[7001], 320);
}

TEST_F(Slots, RangesIncludeBothEnds) {
    struct Row {
        int from, to;
        std::vector<int> left;
    };
    // The list in each row names the surviving slots: 3..777 takes both of its ends and leaves 0,
    // 6999 and 20000, while 4..776 falls between slots and takes none.
    const Row rows[] = {
        {6999, 99999, {0, 3, 777}},
        {3, 777, {0, 6999, 20000}},
        {4, 776, {0, 3, 777, 6999, 20000}},
        {777, 3, {0, 3, 777, 6999, 20000}},  // from above to: nothing
        {20001, 30000, {0, 3, 777, 6999, 20000}},
        {0, 99999, {}},
    };
    const int slots[] = {0, 3, 777, 6999, 20000};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.from) + ".." + std::to_string(r.to));
        for (int i : slots) {
            picture(i);
            text(i);
        }
        app.UIClear(r.from, r.to);
        app.UITextClear(r.from, r.to);
        for (int i : slots) {
            const bool kept = std::find(r.left.begin(), r.left.end(), i) != r.left.end();
            EXPECT_EQ(filled(app.ui_bm, i), kept) << i;
            EXPECT_EQ(filled(app.ui_bmp, i), kept) << i;
            EXPECT_EQ(filled(app.ui_texts, i), kept) << i;
        }
        // A kept slot has one bitmap and one text field on the stage, so three kept slots make six
        // children.
        EXPECT_EQ(app.stage->numChildren(), static_cast<int>(2 * r.left.size()));
        app.UIClear();
        app.UITextClear();
    }
    EXPECT_TRUE(app.ui_bm.empty());
    EXPECT_TRUE(app.ui_bmp.empty());
    EXPECT_TRUE(app.ui_texts.empty());
    EXPECT_EQ(app.stage->numChildren(), 0);
}

TEST_F(Slots, DisplayListHelpersRaiseAndRemove) {
    picture(1);
    picture(2);
    EXPECT_TRUE(onTop(app.ui_bm[2]));
    // Bitmap 1 is already on the stage under bitmap 2. Adding it again must raise it without a
    // second entry, so the count stays 2.
    app.AddChildIfNotContains(app.ui_bm[1], 590);
    EXPECT_TRUE(onTop(app.ui_bm[1]));
    EXPECT_EQ(app.stage->numChildren(), 2);

    auto loose = std::make_shared<rt::Bitmap>();
    EXPECT_EQ(app.RemoveAndNullBitmap(loose), nullptr);
    EXPECT_EQ(app.stage->numChildren(), 2);
    EXPECT_EQ(app.RemoveAndNullBitmap(app.ui_bm[1]), nullptr);
    EXPECT_FALSE(onStage(app.ui_bm[1]));
    // Null is accepted by all three helpers and changes nothing: bitmap 2 remains the one child.
    app.RemoveChildIfContainsBitmap(nullptr);
    app.RemoveChildIfContainsTextField(nullptr);
    app.AddChildIfNotContains(nullptr);
    EXPECT_EQ(app.stage->numChildren(), 1);
}

TEST_F(Slots, ObjectInsideAnotherIsLeftWhereItIs) {
    auto holder = std::make_shared<rt::Sprite>();
    auto inner = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(4, 4));
    holder->addChild(inner);
    app.AddChildIfNotContains(holder);
    picture(1);
    // The parent of inner is holder, not the stage, so neither call may move it or raise its
    // holder above picture 1.
    app.AddChildIfNotContains(inner);
    app.RemoveChildIfContainsBitmap(inner);
    EXPECT_EQ(inner->parent(), holder.get());
    app.AddChildIfNotContains(app.stage);
    EXPECT_EQ(app.stage->numChildren(), 2);
    EXPECT_TRUE(onTop(app.ui_bm[1]));
}

TEST_F(Slots, RunsAreRasterisedFrameByFrame) {
    auto clip = rt::getDefinitionByName("tk_run")->createMovieClip();
    auto overlay = rt::getDefinitionByName("tk_overlay")->createMovieClip();
    const rt::Rectangle b = app.GetMCbounds(*clip, "bounds");
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.y, 0);
    EXPECT_EQ(b.width, 20);
    EXPECT_EQ(b.height, 20);
    const rt::Matrix m;
    const std::uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
    struct Row {
        int mod;
        bool withOverlay;
        std::vector<int> frames;  // run frames of the pictures, in order
    };
    // With -1 every frame is taken, with 0 the even ones and with 1 the odd ones: 1, 3, 5 give
    // green, yellow, magenta. An overlay appends a second pass over the run.
    const Row rows[] = {
        {-1, false, {0, 1, 2, 3, 4, 5}},
        {0, false, {0, 2, 4}},
        {1, false, {1, 3, 5}},
        {-1, true, {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.mod) + (r.withOverlay ? " with overlay" : ""));
        app.store_mod_2 = r.mod;
        const auto pictures = app.GetMCbmps(*clip, "run", m, 20, 20, r.withOverlay ? overlay.get() : nullptr);
        ASSERT_EQ(pictures.size(), r.frames.size());
        for (std::size_t k = 0; k < pictures.size(); ++k) {
            EXPECT_EQ(pictures[k]->getPixel32(15, 15), colours[r.frames[k]]) << k;
            // The first six pictures are plain and the next six carry the overlay, which is white
            // at (5, 5) and leaves (15, 15) alone. Picture 7 is frame 1 again: green there, white
            // here.
            const bool overlaid = r.withOverlay && k >= 6;
            EXPECT_EQ(pictures[k]->getPixel32(5, 5), overlaid ? 0xFFFFFFFFu : colours[r.frames[k]]) << k;
        }
    }
    app.store_mod_2 = -1;
    EXPECT_TRUE(app.GetMCbmps(*clip, "run", m, 0, 20).empty());
}

TEST_F(Slots, EndlessRunStopsAfter201Frames) {
    TempDir dir("screen_toolkit_art");
    {
        // The inner block closes the stream, so the whole drawing is on disk before the library
        // reads it.
        std::ofstream svg(dir.path() / "tk_long.svg");
        svg << "<svg xmlns=\"http://www.w3.org/2000/svg\">";
        for (int f = 0; f < 230; ++f) svg << "<g><rect width=\"8\" height=\"8\" fill=\"#808080\"/></g>";
        svg << "</svg>";
    }
    rt::SymbolLibrary::setArtDir(dir.path().string());
    auto clip = rt::getDefinitionByName("tk_long")->createMovieClip();
    rt::Log::clearRecent();
    const auto pictures = app.GetMCbmps(*clip, "1", rt::Matrix(), 8, 8);
    // The 230 frames drawn outnumber the result, so the limit ended the run and not the art.
    EXPECT_EQ(pictures.size(), 201u);
    EXPECT_TRUE(rt::Log::recentContains("WARNING!!! more than 200 frames generated!!!  tk_long"));
}

}  // namespace
}  // namespace screen_toolkit
