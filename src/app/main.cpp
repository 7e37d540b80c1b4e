// Entry point of the game executable: reads the options, sets up the runtime for the chosen backend
// (window or headless), builds the scene and runs the frame loop.
#include <iostream>
#include <memory>

#include "Data/G.h"
#include "Data/Global.h"
#include "app/DemoScene.h"
#include "app/RenderFrameCommand.h"
#include "rt/backend/FramePacing.h"
#include "rt/backend/HeadlessBackend.h"
#include "rt/backend/Runner.h"
#include "rt/backend/RunnerOptions.h"
#include "rt/backend/SdlBackend.h"
#include "rt/display/Stage.h"

int main(int argc, char** argv) {
    if (RenderFrameCommand::wanted(argc, argv)) return RenderFrameCommand::run(argc, argv);
    rt::RunnerOptions options;
    try {
        options = rt::RunnerOptions::parse(argc, argv);
    } catch (const rt::RunnerOptionsError& e) {
        std::cerr << "tollvane: " << e.what() << "\n" << rt::RunnerOptions::usage();
        return rt::Runner::kExitUsage;
    }
    if (options.help) {
        std::cout << rt::RunnerOptions::usage();
        return rt::Runner::kExitOk;
    }

    std::unique_ptr<rt::Backend> backend;
    if (options.headless)
        backend = std::make_unique<rt::HeadlessBackend>();
    else
        backend = std::make_unique<rt::SdlBackend>();
    rt::Runner runner(options, std::move(backend));
    std::string error;
    if (!runner.start(error)) {
        std::cerr << "tollvane: " << error << "\n";
        return rt::Runner::kExitUsage;
    }

    // The game's static tables need the runtime (store, clock), so they are set up once it runs.
    Data::Global::init();
    Data::G::init();

    auto stage = std::make_shared<rt::Stage>(960, 640);
    stage->frameRate = rt::FramePacing::kDefaultFrameRate;
    auto scene = DemoScene::build(*stage);
    return runner.run(*stage);
}
