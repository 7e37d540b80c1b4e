// Entry point of the game executable: reads the options, sets up the runtime for the chosen backend
// (window or headless), builds the scene and runs the frame loop.
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>

#include "Data/DataFile.h"
#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "app/shell/RenderFrameCommand.h"
#include "rt/backend/FramePacing.h"
#include "rt/backend/HeadlessBackend.h"
#include "rt/backend/Runner.h"
#include "rt/backend/RunnerOptions.h"
#include "rt/backend/SdlBackend.h"
#include "rt/display/Stage.h"
#include "rt/storage/Paths.h"
#include "rt/system/Log.h"
#include "rt/system/Quote.h"
#include "rt/text/FontLibrary.h"
#include "rt/value/ByteArray.h"

namespace {

// What the game reads from the content folder, and the languages it can show: any Chinese device
// language gets the traditional-character texts, every other one English. Without its art the game
// would show a grey title and screens without their pictures, and without its stories the story
// stages without their scenes and talk: such a folder is no pack either.
rt::RunnerNeeds gameNeeds() {
    rt::RunnerNeeds needs;
    const std::string globalDat(Data::GameContent::kGlobalDatPath), stage(Data::GameContent::kBgiPath);
    needs.content = {globalDat, "spt_data/", "lmi_data/", stage, "art/", "story/"};
    needs.languages = {{"en", "English"}, {"zh", "Chinese, in traditional characters"}};
    return needs;
}

// The data files of the pack that every battle load starts with must unpack, not just be there: with
// an empty or damaged one no battle could ever be set up. "" when they do, else the reason.
std::string unreadableStartUpFile() {
    const std::filesystem::path content = rt::Paths::contentDir();
    for (std::string_view file : {Data::GameContent::kGlobalDatPath, Data::GameContent::kBgiPath}) {
        try {
            rt::ByteArray bytes = Data::DataFile::ReadFile(content / file);
            Data::DataFile::Inflate(bytes);
        } catch (const std::exception& e) {
            return "the content pack in " + rt::quoteForMessage(content.string(), 200) + " cannot give " +
                   std::string(file) + ": " + e.what();
        }
    }
    return {};
}

std::string help() {
    std::string text = rt::RunnerOptions::usage();
    text += "Languages for --lang (the part of the tag before '-' or '_' decides):\n";
    for (const auto& language : gameNeeds().languages) {
        std::string code = "  " + language.code;
        code.resize(23, ' ');
        text += code + language.name + "\n";
    }
    text +=
        "\n"
        "usage: tollvane --render-frame SPRITE ACTION FRAME [--app APP] [--mirror] --out file.png\n"
        "                [--content-dir DIR]\n"
        "Draws one frame of a sprite of the content pack to a PNG and exits.\n"
        "  SPRITE               a sprite id: the file spt_data/SPRITE.spt of the content folder\n"
        "  ACTION               an action of the sprite: its number in the sprite's action list (from 0)\n"
        "                       or its name, matched case-sensitively (STAND, WALK, ...)\n"
        "  FRAME                the frame's place in the action, from 0\n"
        "  --app APP            the appearance key: a to f draw a limb slot with the alternative limb\n"
        "                       the sprite names under that key; slots without one, and any other key\n"
        "                       (the default 0), draw the slot's own limb\n"
        "  --mirror             flip the frame left to right\n";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (RenderFrameCommand::wanted(argc, argv)) return RenderFrameCommand::run(argc, argv);
    rt::RunnerOptions options;
    try {
        options = rt::RunnerOptions::parse(argc, argv);
    } catch (const rt::RunnerOptionsError& e) {
        std::cerr << "tollvane: " << e.what() << "\n";
        return rt::Runner::kExitUsage;
    }
    if (options.help) {
        std::cout << help();
        return rt::Runner::kExitOk;
    }

    // Without any font no text shows, nor can any be measured to fit its box: the game does not start.
    if (!rt::FontLibrary::anyFont()) {
        std::cerr << "tollvane: no font was found, neither the game's own nor any other in the font "
                     "configuration; install the game's fonts, Debian's packages "
                  << rt::FontLibrary::fontPackages() << "\n";
        return rt::Runner::kExitFailure;
    }

    std::unique_ptr<rt::Backend> backend;
    if (options.headless)
        backend = std::make_unique<rt::HeadlessBackend>();
    else
        backend = std::make_unique<rt::SdlBackend>();
    rt::Runner runner(options, std::move(backend), gameNeeds());
    std::string error;
    if (!runner.start(error)) {
        std::cerr << "tollvane: " << error << "\n";
        return runner.startFailureCode();
    }
    if (std::string why = unreadableStartUpFile(); !why.empty()) {
        std::cerr << "tollvane: " << why << "\n";
        return rt::Runner::kExitFailure;
    }

    // The game's debug lines go to a log in the data folder, one per run, not to the player's terminal;
    // a link in the folder's place is not followed (nor truncated through).
    const int debugLog = rt::Paths::openDataFile("debug.log", rt::Paths::Write::Truncate);
    rt::Log::setSink([debugLog](const std::string& line) {
        if (debugLog < 0) return;
        const std::string text = line + '\n';
        [[maybe_unused]] const ssize_t n = ::write(debugLog, text.data(), text.size());
    });

    // The game's static tables need the runtime (store, clock), so they are set up once it runs.
    Data::Global::init();
    Data::G::init();

    auto stage = std::make_shared<rt::Stage>(Tollvane_fla::MainTimeline::dev_width,
                                             Tollvane_fla::MainTimeline::dev_height);
    stage->frameRate = rt::FramePacing::kDefaultFrameRate;
    auto timeline = std::make_unique<Tollvane_fla::MainTimeline>();
    timeline->stage = stage;
    // The start-up runs once the window is open, so that the device profile sees the real display.
    const int code = runner.run(*stage, [&] { timeline->frame1(); });
    rt::Log::setSink({});
    if (debugLog >= 0) ::close(debugLog);
    return code;
}
