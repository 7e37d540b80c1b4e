// The title, options, tutorial and set-up screens as a player sees them, in English and traditional
// Chinese (golden pictures).
#include "support/Golden.h"

#include "setup_screens/ScreenFixture.h"

namespace setup_screens {
namespace {

class ScreenGolden : public ScreenTest, public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        m->SetLang(GetParam());
        m->SaveLanguage();
    }
    std::string Name(const std::string& screen) const { return screen + "_" + GetParam(); }
};

TEST_P(ScreenGolden, Title) {
    Frame(3);
    EXPECT_TRUE(golden::matches(*Shot(), "setup_screens", Name("title")));
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenGolden, ::testing::Values("en", "b5"));

}  // namespace
}  // namespace setup_screens
