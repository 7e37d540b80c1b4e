// The screen pictures of the pack: the title's backdrop and emblem and the intro's pointing finger,
// drawn with cairo in the stage art's style. They are written as bitmap symbols into art/.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ContentPack.h"
#include "StageArt.h"
#include "app/text/LangText.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"

namespace contentgen {

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The colour is packed as 0xRRGGBB and split into shares of 255, so 0xf0a060 becomes 240, 160 and
// 96 over 255. It stays the context's source until another one is set, so the drawing functions
// call this again before each change of colour.
void rgb(cairo_t* cr, std::uint32_t c, double a = 1) {
    cairo_set_source_rgba(cr, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0, (c & 0xff) / 255.0, a);
}

// Draws with f into a transparent picture of w x h and writes it as art/<name>.png.
void writePicture(const fs::path& outDir, const std::string& name, int w, int h,
                  const std::function<void(cairo_t*, rt::BitmapData&)>& f,
                  std::vector<std::string>& written) {
    rt::BitmapData bitmap(w, h, true, 0);
    // The context paints straight into the bitmap's own surface. It is therefore released first
    // and the bitmap then marked as changed, both before the picture is encoded.
    cairo_t* cr = cairo_create(bitmap.surface());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    f(cr, bitmap);
    cairo_destroy(cr);
    bitmap.markDirty();
    const std::string rel = "art/" + name + ".png";
    fs::create_directories(outDir / "art");
    if (!rt::Png::writeFile(bitmap, (outDir / rel).string())) throw std::runtime_error("cannot write " + rel);
    // Reached only after the file has been written, so a failed picture throws and never appears
    // in the list.
    written.push_back(rel);
}

// One part of a place from the stage art, drawn over the picture at (0, y) scaled to width w.
void stagePart(cairo_t* cr, const std::string& part, const std::string& kind, const StageArt::Palette& p,
               int w, int h, double y) {
    // The part comes back as PNG bytes and is decoded before painting. It is requested at w x h
    // and painted without a scale here, so both the size and y are in the target picture's pixels.
    auto bytes = StageArt::draw(part, kind, p, w, h, 1, 7);
    auto picture = rt::Png::decode(bytes);
    // The restore below puts back the source that the caller had set, which the part's surface
    // replaces meanwhile.
    cairo_save(cr);
    cairo_set_source_surface(cr, picture->surface(), 0, y);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A castle on a hill against the evening: the title's backdrop.
void drawCoverBg(cairo_t* cr, rt::BitmapData&) {
    // Painted from back to front: sky, far land, hill, castle, lit windows, mid land, ground. Each
    // layer covers what lies beneath it, so moving a call changes what is hidden.
    StageArt::Palette p;
    p.skyTop = 0x2a3a6a;
    p.skyLow = 0xf0a060;
    p.far = 0x5a4a70;
    p.mid = 0x3a4a3a;
    p.ground = 0x4a6a3a;
    p.groundDark = 0x3a5a2e;
    p.edge = 0x2a4020;
    stagePart(cr, "sky", "field", p, 1700, 956, 0);
    stagePart(cr, "far", "field", p, 1700, 520, 300);
    // The castle on its hill.
    rgb(cr, 0x2a2438);
    cairo_move_to(cr, 820, 700);
    cairo_curve_to(cr, 960, 520, 1280, 500, 1460, 700);
    cairo_close_path(cr);
    cairo_fill(cr);
    rgb(cr, 0x3a3048);
    for (int i = 0; i < 4; ++i) {
        // The towers stand at x 1000, 1090, 1180 and 1270 and all end at y 620. The middle two
        // start at 330 and are 290 high, the outer two start at 400 and are 220 high.
        const double x = 1000 + i * 90, top = i == 1 || i == 2 ? 330 : 400;
        cairo_rectangle(cr, x, top, 60, 620 - top);
        cairo_fill(cr);
        for (int b = 0; b < 3; ++b) cairo_rectangle(cr, x + b * 24, top - 18, 14, 18);
        cairo_fill(cr);
        cairo_move_to(cr, x + 30, top - 90);
        cairo_line_to(cr, x + 30, top - 18);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        rgb(cr, 0xd04a30);
        cairo_move_to(cr, x + 30, top - 90);
        cairo_line_to(cr, x + 70, top - 78);
        cairo_line_to(cr, x + 30, top - 66);
        cairo_fill(cr);
        // The flag left red as the source; without this the next tower would be filled red.
        rgb(cr, 0x3a3048);
    }
    rgb(cr, 0xffd070, 0.8);
    for (int i = 0; i < 7; ++i) {
        cairo_rectangle(cr, 1016 + i * 48, 470 + (i % 3) * 40, 12, 20);
        cairo_fill(cr);
    }
    stagePart(cr, "mid", "field", p, 1700, 400, 560);
    // The 200 pixels from y 756 end exactly at the picture's lower edge, 956.
    stagePart(cr, "ground", "field", p, 1700, 200, 756);
}

// A shield with crossed swords and a ribbon: the title's emblem.
void drawCoverLogo(cairo_t* cr, rt::BitmapData&) {
    // Half of the 849 pixel width that writePictures gives this picture; change the two together.
    const double cx = 424.5;
    // Swords behind the shield.
    for (int side : {-1, 1}) {
        // Each sword is drawn upright around its own origin and then turned by 0.75 radians, about
        // 43 degrees, to one side. Without the save and restore the second turn would add to the
        // first.
        cairo_save(cr);
        cairo_translate(cr, cx, 250);
        cairo_rotate(cr, side * 0.75);
        rgb(cr, 0xdfe6ee);
        cairo_move_to(cr, -14, -230);
        cairo_line_to(cr, 0, -262);
        cairo_line_to(cr, 14, -230);
        cairo_line_to(cr, 14, 120);
        cairo_line_to(cr, -14, 120);
        cairo_close_path(cr);
        cairo_fill_preserve(cr);
        rgb(cr, 0x3a4450);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        rgb(cr, 0xc89a30);
        cairo_rectangle(cr, -52, 120, 104, 20);
        cairo_fill(cr);
        rgb(cr, 0x5a3a1a);
        cairo_rectangle(cr, -10, 140, 20, 70);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The shield.
    auto shield = [&](double s) {
        // Only builds the path; the caller fills or strokes it. A smaller s narrows the shield and
        // pulls in its top and tip: at 0.86 the half width is 129, the top moves from 70 to 78.4
        // and the tip from 410 to 401.6.
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 150 * s, 70 + (1 - s) * 60);
        cairo_line_to(cr, cx + 150 * s, 70 + (1 - s) * 60);
        cairo_curve_to(cr, cx + 150 * s, 260, cx + 90 * s, 350, cx, 410 - (1 - s) * 60);
        cairo_curve_to(cr, cx - 90 * s, 350, cx - 150 * s, 260, cx - 150 * s, 70 + (1 - s) * 60);
        cairo_close_path(cr);
    };
    shield(1);
    rgb(cr, 0xf3d27a);
    cairo_fill_preserve(cr);
    rgb(cr, 0x5a3a1a);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    shield(0.86);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 80, 0, 380);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.78, 0.20, 0.16);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.08, 0.08);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A toll gate's arch on the shield.
    rgb(cr, 0xf3d27a);
    cairo_rectangle(cr, cx - 70, 170, 30, 150);
    cairo_rectangle(cr, cx + 40, 170, 30, 150);
    cairo_fill(cr);
    // With y pointing down, the angles from pi to 2 pi run from the left over the top to the
    // right, which gives the upper half circle.
    cairo_arc(cr, cx, 175, 70, kPi, 2 * kPi);
    cairo_set_line_width(cr, 28);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 8);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx + i * 20, 160);
        cairo_line_to(cr, cx + i * 20, 300);
    }
    cairo_stroke(cr);
    // The ribbon below.
    rgb(cr, 0x2a5a9a);
    cairo_move_to(cr, cx - 300, 380);
    cairo_curve_to(cr, cx - 150, 430, cx + 150, 430, cx + 300, 380);
    cairo_line_to(cr, cx + 330, 450);
    cairo_curve_to(cr, cx + 150, 500, cx - 150, 500, cx - 330, 450);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    rgb(cr, 0xf3d27a);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The game's name on the ribbon, as the text table writes it (it is the same in every language).
    LangText texts;
    texts.FillEn(false);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Serif Bold 46");
    pango_layout_set_font_description(layout, font);
    // The layout has taken its own copy of the description, so this one can be freed before the
    // text is measured.
    pango_font_description_free(font);
    const std::string name = texts["share_title"];
    pango_layout_set_text(layout, name.c_str(), -1);
    int tw = 0, th = 0;
    pango_layout_get_pixel_size(layout, &tw, &th);
    // The current point is the layout's top left corner, so half the measured size is taken off to
    // centre the name: a text 300 wide starts at 424.5 - 150 = 274.5.
    cairo_move_to(cr, cx - tw / 2.0, 440 - th / 2.0);
    pango_cairo_layout_path(cr, layout);
    rgb(cr, 0x1a2a4a);
    // The outline is stroked before the fill, which then covers its inner half, so about 3 of the
    // 6 pixels remain around each letter and the strokes stay full.
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    rgb(cr, 0xfff4d0);
    cairo_fill(cr);
    g_object_unref(layout);
}

// A gloved hand pointing up with its forefinger.
void drawFinger(cairo_t* cr, rt::BitmapData&) {
    // Strokes and uses up the current path, so each shape is filled with its path preserved first.
    // It also leaves brown as the source, hence the colour set again for each part.
    auto outline = [&] {
        rgb(cr, 0x4a2a10);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    };
    // Forefinger.
    cairo_new_path(cr);
    // The path stays open at the base, so no line is stroked across it where the finger joins the
    // fist. The arc's radius of 12 around x 56 meets the sides at 44 and 68.
    cairo_move_to(cr, 44, 70);
    cairo_line_to(cr, 44, 18);
    cairo_arc(cr, 56, 18, 12, kPi, 2 * kPi);
    cairo_line_to(cr, 68, 74);
    rgb(cr, 0xfff4e4);
    cairo_fill_preserve(cr);
    outline();
    // Fist.
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 84);
    cairo_curve_to(cr, 22, 66, 100, 62, 106, 84);
    cairo_line_to(cr, 104, 128);
    cairo_curve_to(cr, 100, 146, 30, 146, 26, 128);
    cairo_close_path(cr);
    rgb(cr, 0xfff4e4);
    cairo_fill_preserve(cr);
    outline();
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 70 + i * 12, 76);
        cairo_line_to(cr, 70 + i * 12, 104);
    }
    outline();
    // Cuff.
    cairo_rectangle(cr, 30, 136, 70, 18);
    rgb(cr, 0xe07a18);
    cairo_fill_preserve(cr);
    outline();
}

}  // namespace

std::vector<std::string> ContentPack::writePictures(const fs::path& outDir) {
    std::vector<std::string> written;
    writePicture(outDir, "cover_bg", 1700, 956, drawCoverBg, written);
    writePicture(outDir, "cover_logo", 849, 476, drawCoverLogo, written);
    writePicture(outDir, "finger", 124, 158, drawFinger, written);
    // Reads the stage file and its pictures back from outDir, so those must have been written
    // before this method is called.
    writeSnapshots(outDir, written);
    writeTutorialPictures(outDir, pack_.parent_path() / "art", written);
    return written;
}

}  // namespace contentgen
