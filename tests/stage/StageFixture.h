#pragma once
// Shared set-up of the stage tests: a clean slate of the loaded data, stages and their records built
// in code, and a stage file written and read back through the game's own reader.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Data/Bg.h"
#include "Data/BgInfoFile.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "rt/system/Log.h"
#include "rt/value/ByteArray.h"
#include "support/LoadedData.h"

namespace stage {

using namespace Data;

class StageTest : public ::testing::Test {
  protected:
    void SetUp() override { testsupport::resetLoadedData(); }
    void TearDown() override { testsupport::resetLoadedData(); }

    static std::shared_ptr<Bg_obsPt> vertex(int x, int y, bool xro = false, int t = 0) {
        auto p = std::make_shared<Bg_obsPt>();
        p->x = x;
        p->y = y;
        p->xro = xro;
        p->t = t;
        return p;
    }
    // An outline through the points, in order, as the stage editor adds them.
    static std::shared_ptr<Bg_obsEdit> outline(const std::vector<std::pair<int, int>>& pts,
                                               const std::string& id = "o") {
        auto e = std::make_shared<Bg_obsEdit>();
        e->id = id;
        for (auto [x, y] : pts) e->AddPt(vertex(x, y));
        return e;
    }
    static std::shared_ptr<Bg_obsEdit> square(int x0, int y0, int size) {
        return outline({{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}, {x0, y0}});
    }
    static std::shared_ptr<Bg> stage(const std::string& id, int w = 1000, int h = 600) {
        auto bg = std::make_shared<Bg>();
        bg->id = id;
        bg->w = w;
        bg->h = h;
        return bg;
    }
    static std::shared_ptr<Bg_layer> layer(const std::string& id, int x = 0, int y = 0, double ss = 1) {
        auto l = std::make_shared<Bg_layer>();
        l->id = id;
        l->x = x;
        l->y = y;
        l->ss = ss;
        l->ssy = ss;
        return l;
    }
    static std::shared_ptr<Bg_workspace> workspace(const std::string& id, int w = 64, int h = 32) {
        auto ws = std::make_shared<Bg_workspace>();
        ws->id = id;
        ws->w = w;
        ws->h = h;
        return ws;
    }
    static std::shared_ptr<Bg_workspacePic> paste(const std::string& bgId, const std::string& wsId) {
        auto p = std::make_shared<Bg_workspacePic>();
        p->pasteWS_bgId = bgId;
        p->pasteWS_wsId = wsId;
        return p;
    }
    static std::shared_ptr<Bg_workspaceCap> capture(const std::string& layerId, int x, int y, int sx,
                                                    int sy) {
        auto c = std::make_shared<Bg_workspaceCap>();
        c->layerId = layerId;
        c->x = x;
        c->y = y;
        c->sx = sx;
        c->sy = sy;
        return c;
    }
    // Writes the stages as a stage file and reads it back under the name.
    static std::shared_ptr<BgInfoFile> readBack(std::vector<std::shared_ptr<Bg>> stages,
                                                const std::string& name = "bgi_data/t.bgi",
                                                bool older = false) {
        auto file = std::make_shared<BgInfoFile>();
        file->bg = std::move(stages);
        rt::ByteArray bytes = BgInfoFile::SaveBytes(file, older);
        return BgInfoFile::LoadFromCompressedBytes(bytes, name);
    }
};

}  // namespace stage
