// Sharing the player's referral code: the share picture (the code box under a heading on the share
// art), the text of a share, and what each share button hands to the device's share sheet or to its
// generic share dialog. The game hears nothing back from either; the page waits a fixed time.
#include <cmath>

#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "rt/device/ShareSheet.h"
#include "rt/device/Sharing.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/display/TextField.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::Global;

namespace {

constexpr int kWaitFrames = 33;
constexpr int kSharePictureSize = 800;

}  // namespace

std::string MainTimeline::ShareMessage() const {
    return langtext["share_msg"] + Global::invite_code + langtext["share_msg2"];
}

std::shared_ptr<rt::BitmapData> MainTimeline::GenShareCodePic() {
    auto picture = ArtPicture("share_code_back");
    if (!picture)
        picture = std::make_shared<rt::BitmapData>(kSharePictureSize, kSharePictureSize, false, 0xFF202830);
    const double W = picture->width(), H = picture->height();
    auto heading = GenTextA(rt::toInt32(W * 0.9), rt::toInt32(H * 0.07), langtext["use_my_code"], "Arial",
                            0xFFFFFF, std::nullopt, false);
    rt::Matrix m;
    m.translate(W * 0.5 - heading->width() * 0.5, H * 0.005 + H * 0.778);
    picture->draw(*heading, &m);
    if (stage) stage->quality = rt::StageQuality::HIGH;
    const int Y = rt::toInt32(H * 0.788 + heading->height());
    const int D = rt::toInt32(H - H * 0.01 - Y);
    const auto stretch =
        CodeBarStretch(static_cast<int>(Global::invite_code.size()), CodeStretch::SharePicture);
    if (auto box = CodeBackClip(stretch); box && box->height() > 0 && D > 0) {
        const double F = D / box->height();
        DrawCodeBox(*picture, Global::invite_code, stretch, F, W * 0.5 - box->width() * F * 0.5, Y);
    }
    if (stage) stage->quality = rt::StageQuality::LOW;
    return picture;
}

void MainTimeline::ShareToService(int slot) {
    struct Service {
        int slot;
        const char* id;
        const char* refusal;
    };
    static constexpr Service kServices[] = {
        {117, "Twitter", "no_twitter"}, {118, "Facebook", "no_facebook"}, {119, "SinaWeibo", "no_weibo"}};
    const Service* service = nullptr;
    for (const Service& s : kServices)
        if (s.slot == slot) service = &s;
    if (!service) return;
    if (!share_code_bmp) share_code_bmp = GenShareCodePic();
    if (!socialSharing_supported) {
        AddAlert(langtext[service->refusal]);
        return;
    }
    const std::string link = langtext["share_url"];
    shareSheet = std::make_shared<rt::ShareSheet>(service->id);
    // Twitter takes the address as a link of its own; the others read it at the end of the message.
    if (slot == 117) {
        shareSheet->setMessage(ShareMessage());
        shareSheet->addLink(link);
    } else {
        shareSheet->setMessage(ShareMessage() + link);
    }
    shareSheet->addImage(share_code_bmp);
    shareSheet->launch();
    waiting_social = kWaitFrames;
}

void MainTimeline::ShareGeneric() {
    if (!share_code_bmp) share_code_bmp = GenShareCodePic();
    rt::Sharing::shareGeneric(langtext["share_title"], ShareMessage() + langtext["share_url"], false,
                              share_code_bmp.get(), 1024, 1024);
    waiting_social = kWaitFrames;
}

}  // namespace Tollvane_fla
