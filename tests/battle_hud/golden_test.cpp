// Golden images of the battle HUD: the game pad with four special moves, the player labels, the whole
// HUD in play (special-move buttons by what the hero can start, HP bars, side and command labels,
// counts and earnings over the characters) and the HUD's button art, in English and in traditional
// Chinese.
#include "support/Golden.h"

#include "Data/G.h"
#include "PadFixture.h"
#include "rt/display/MovieClip.h"
#include "rt/display/SymbolLibrary.h"

namespace battle_hud {
namespace {

class HudGolden : public PadTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HudGolden, GamePad) {
    UseStage(960, 640, 132);
    app.stage->color = 0x34404c;
    app.current_lang = GetParam();
    GiveMoves(*hero, 4);
    app.DrawGamePad();
    // The knob and the whole-army button as the battle loop shows them while the stick is held.
    app.gamepad_dir_bm2->setVisible(true);
    rt::BitmapData shot(960, 640, false, 0xFF000000);
    app.stage->render(shot);
    EXPECT_TRUE(golden::matches(shot, "battle_hud", std::string("gamepad_") + GetParam()));
}

TEST_P(HudGolden, PlayerLabels) {
    auto clip = rt::getDefinitionByName("player_label")->createMovieClip();
    const rt::Rectangle b = app.GetMCbounds(*clip, "bounds");
    rt::Matrix m;
    m.translate(-b.x, -b.y);
    const int w = static_cast<int>(std::ceil(b.width)), h = static_cast<int>(std::ceil(b.height));
    app.store_mod_2 = std::string(GetParam()) == "b5" ? 1 : 0;
    const auto pictures = app.GetMCbmps(*clip, "bmps", m, w, h);
    app.store_mod_2 = -1;
    // Four placements (on screen, pinned left, pinned right, above the top) of eight kinds.
    ASSERT_EQ(pictures.size(), 32u);
    rt::BitmapData sheet(8 * w, 4 * h, false, 0xFF34404C);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const rt::Point at{static_cast<double>(i % 8 * w), static_cast<double>(i / 8 * h)};
        sheet.copyPixels(*pictures[i], pictures[i]->rect(), at, nullptr, {}, true);
    }
    EXPECT_TRUE(golden::matches(sheet, "battle_hud", std::string("player_labels_") + GetParam()));
}

// Blits a cache picture the way the battle places it: at x, y, stretched across by sx.
void blit(rt::BitmapData& shot, const std::shared_ptr<rt::BitmapData>& pic, double x, double y,
          double sx = 1) {
    ASSERT_TRUE(pic);
    rt::Matrix m;
    m.scale(sx, 1);
    m.translate(x, y);
    shot.draw(*pic, &m, nullptr, rt::BlendMode::Normal, nullptr, true);
}

TEST_P(HudGolden, BattleHud) {
    using Data::G;
    UseStage(960, 640, 132);
    app.stage->color = 0x4a5a3c;
    app.current_lang = GetParam();
    G::lang_i = app.current_lang == "en" ? 0 : 1;
    Data::Global::SetLang(app.current_lang);
    GiveMoves(*hero, 4);
    app.DrawGamePad();
    // Moves 0 and 1 paid and startable (0 held), 2 and 3 still charging.
    app.gamepad_super_mp = {30, 60, 120, 200};
    hero->hp = hero->mHp = 1000;
    hero->mp = 80;
    hero->agi = 0;
    app.tempObjH = hero;
    G::keySuper.fill(false);
    G::keySuper[0] = true;
    app.GamePlaySuperButtons();
    app.tempObjH = nullptr;
    G::keySuper.fill(false);
    app.RemoveHpBarsBmps();
    app.DrawHpBarsBmps();

    rt::BitmapData shot(960, 640, false, 0xFF000000);
    app.stage->render(shot);
    const auto& bars = *G::hp_bars_bmps;
    const auto& labels = *G::player_label_bmps;
    const double bw = G::hp_bars_w;
    // Characters: side label kind, HP share (over 1: further bars), MP and stamina shares.
    struct Marker {
        double x, y;
        int kind;
        double hp, mp, st;
        int count;
    };
    for (const Marker& c : {Marker{180, 300, 0, 0.8, 0.6, 1, 0}, Marker{330, 330, 1, 1.4, 0.3, 0.5, 3},
                            Marker{520, 280, 4, 0.35, 1, 0.2, 0}, Marker{640, 360, 2, 2.6, 0, 0.9, 12}}) {
        blit(shot, labels[static_cast<std::size_t>(c.kind)], c.x + bw / 2 - G::player_label_w / 2.0,
             c.y - 110 - G::player_label_h);
        blit(shot, bars[9], c.x, c.y);
        if (c.hp <= 1) {
            blit(shot, bars[0], c.x, c.y, c.hp);
        } else {
            blit(shot, bars[c.hp <= 2 ? 0 : 5], c.x, c.y);
            blit(shot, bars[c.hp <= 2 ? 5 : 6], c.x, c.y, c.hp - std::floor(c.hp));
        }
        if (c.mp > 0) blit(shot, bars[1], c.x, c.y, c.mp);
        if (c.st > 0) blit(shot, bars[2], c.x, c.y, c.st);
        if (c.count > 0) {
            const auto& n = (*G::x_num_bmps)[static_cast<std::size_t>(c.count - 1)];
            blit(shot, n, c.x + bw / 2 - n->width() / 2.0, c.y + 1.1 * G::hp_bars_h);
        }
    }
    // The orders' labels and a building's bar with the earnings of two armies.
    const auto& orders = *G::command_label_bmps;
    for (int c = 0; c < 3; ++c)
        blit(shot, orders[static_cast<std::size_t>(G::lang_i + 2 * c)], 60 + 130 * c, 40);
    blit(shot, bars[10], 780, 200, 1.5);
    blit(shot, bars[0], 780, 200, 1.5 * 0.7);
    blit(shot, (*G::earn_bmps)[5], 700, 130);
    blit(shot, (*G::earn_bmps)[18], 820, 130);
    EXPECT_TRUE(golden::matches(shot, "battle_hud", std::string("battle_hud_") + GetParam()));
}

// The button art the HUD builds its hire bar and pause menu from.
TEST_P(HudGolden, HudButtonArt) {
    const std::string lang = GetParam();
    rt::BitmapData sheet(820, 380, false, 0xFF34404C);
    double x = 10;
    {
        auto clip = rt::getDefinitionByName("button_hire_" + lang)->createMovieClip();
        rt::Matrix m;
        const auto frames = app.GetMCbmps(*clip, "bounds", m, static_cast<int>(std::ceil(clip->width())),
                                          static_cast<int>(std::ceil(clip->height())));
        // The hire bar uses frames 0 to 5.
        ASSERT_GE(frames.size(), 6u);
        for (const auto& f : frames) {
            sheet.copyPixels(*f, f->rect(), {x, 10}, nullptr, {}, true);
            x += f->width() + 10;
        }
    }
    x = 10;
    double y = 150;
    for (const char* name : {"box_resume_button", "box_quit_button", "box_restart_button",
                             "box_surrender_button", "box_cancelquit_button", "button_play", "black"}) {
        SCOPED_TRACE(name);
        auto clip = rt::getDefinitionByName(name)->createMovieClip();
        const rt::Rectangle b = clip->getBounds(clip.get());
        rt::Matrix m;
        m.translate(-b.x, -b.y);
        const double s = 60 / b.height;
        m.scale(s, s);
        if (x + b.width * s > 810) {
            x = 10;
            y += 80;
        }
        rt::Matrix at = m;
        at.translate(x, y);
        sheet.draw(*clip, &at, nullptr, rt::BlendMode::Normal, nullptr, true);
        x += b.width * s + 12;
    }
    EXPECT_TRUE(golden::matches(sheet, "battle_hud", "hud_art_" + lang));
}

INSTANTIATE_TEST_SUITE_P(Languages, HudGolden, ::testing::Values("en", "b5"));

}  // namespace
}  // namespace battle_hud
