// Stand-ins for the screen toolkit and the battle loop until their own sources arrive: each does the
// least the callers need, and the work that builds the real operation removes it from here.
#include "app/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"

namespace Tollvane_fla {

bool MainTimeline::TakeKey(unsigned code) {
    auto it = keyPressed.find(code);
    if (it == keyPressed.end() || !it->second) return false;
    it->second = false;
    return true;
}

void MainTimeline::SetPage(int newPage) {
    page = newPage;
}
void MainTimeline::AddAlert(const std::string& message) {
    alertmsg.push_back(message);
}

void MainTimeline::AddButton(int, const std::string&, double, double, double) {}
void MainTimeline::PosButton(int) {}
bool MainTimeline::CheckPressButton(int, bool, double, bool, const std::shared_ptr<rt::DisplayObject>&, bool,
                                    int, bool) {
    return false;
}
std::shared_ptr<rt::TextField> MainTimeline::GenTextA(int, int, const std::string&, const std::string&,
                                                      unsigned, const std::optional<std::string>&, bool) {
    return std::make_shared<rt::TextField>();
}
void MainTimeline::RemoveChildIfContainsTextField(const std::shared_ptr<rt::TextField>& field) {
    if (stage && field && stage->contains(field)) stage->removeChild(field);
}
void MainTimeline::ButtonsClear(int, int) {}
void MainTimeline::UIClear(int, int) {}
void MainTimeline::UITextClear(int, int) {}
void MainTimeline::ClearTouch() {
    tx.clear();
    ty.clear();
    td.clear();
    tt.clear();
}

}  // namespace Tollvane_fla
