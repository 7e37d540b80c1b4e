// The world map's pictures: one per act page, showing the places of the act's stages where the map
// puts the act's mode icons; the battle's go-on arrows and the steps of its clear mark.
#include <algorithm>
#include <fstream>
#include <map>

#include "ContentPack.h"
#include "Data/G_Assets.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "MapArt.h"
#include "app/shell/MainTimeline.h"

namespace contentgen {

namespace fs = std::filesystem;
using Data::Global;

namespace {

void writeFile(const fs::path& outDir, const std::string& rel, const std::vector<std::uint8_t>& bytes,
               std::vector<std::string>& written) {
    const fs::path path = outDir / rel;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
    written.push_back(rel);
}

// Where the map shows icon (x, y) of the layout on an act picture, as fractions of the picture, for
// the design stage of 960 x 640 (title bars 0.11 of the height, the detail box at the right).
std::pair<double, double> onPicture(double ix, double iy) {
    const double stageW = 960, stageH = 640, bar = 0.11;
    const double boxShare = stageH * (1 - 1.4 * bar) / 1.6 / stageW;
    const double r = std::max(stageH * 7.8 / 8 / MapArt::kActH, stageW / MapArt::kActW);
    const double pageW = MapArt::kActW * 1250.0 / 1300 * r, centring = (stageW - pageW) / 2;
    const double x = -centring + stageW * (1 - boxShare) * ix;
    const double y = stageH * bar + stageH * (1 - 2 * bar) * iy - (stageH / 2 - MapArt::kActH * r / 2);
    return {x / r / MapArt::kActW, y / r / MapArt::kActH};
}

}  // namespace

void ContentPack::writeMaps(const fs::path& outDir, std::vector<std::string>& written) {
    // The kind and palette of every stage, from the stage sources.
    std::map<std::string, StageArt::Palette> palettes;
    std::map<std::string, std::pair<std::string, std::string>> stages;  // id -> (kind, palette)
    for (const auto& line : stages_) {
        if (line.keyword == "palette")
            palettes[line.word(0)] = readPalette(line);
        else if (line.keyword == "stage") {
            const std::string kind = line.text("kind", "field");
            stages[line.word(0)] = {kind, line.text("palette", kind == "night" ? "night" : "grass")};
        }
    }
    auto palette = [&](const std::string& name) {
        const auto found = palettes.find(name);
        return found != palettes.end() ? found->second : StageArt::Palette{};
    };

    Global::InitStageSetting();
    using Tollvane_fla::MainTimeline;
    // The land of each act page, from the first act to the closing page.
    const char* const land[] = {"grass", "mud", "grass", "stone", "dry", "sand", "dusk", "night"};
    for (int act = 0; act < 8; ++act) {
        std::vector<MapArt::Place> places;
        for (int mode = 0; mode < MainTimeline::icon_no; ++mode) {
            if (!MainTimeline::MapIconShown(act, mode)) continue;
            MapArt::Place place;
            std::tie(place.x, place.y) =
                onPicture(MainTimeline::MapIconX(act, mode), MainTimeline::MapIconY(act, mode));
            place.kind = "field";
            place.palette = palette(land[act]);
            // The place of the mode's first stage that names a known stage.
            if (act < static_cast<int>(Global::stage_setting.size()) &&
                mode < static_cast<int>(Global::stage_setting[act].size()))
                for (const auto& e : Global::stage_setting[act][mode]) {
                    const auto bg = e.firstBg();
                    const auto found = bg ? stages.find(*bg) : stages.end();
                    if (found == stages.end()) continue;
                    place.kind = found->second.first;
                    place.palette = palette(found->second.second);
                    break;
                }
            places.push_back(place);
        }
        writeFile(outDir, Data::GameContent::picturePath("_map" + std::to_string(act)),
                  MapArt::act(palette(land[act]), places, 7919u * (act + 1)), written);
    }
    writeFile(outDir, Data::GameContent::picturePath("goGoGo_LeftCls"), MapArt::goArrow(false), written);
    writeFile(outDir, Data::GameContent::picturePath("goGoGo_RightCls"), MapArt::goArrow(true), written);
    for (int n = 1; n <= 5; ++n)
        writeFile(outDir, Data::GameContent::picturePath("clear" + std::to_string(n) + "Cls"),
                  MapArt::clearMark(n), written);
}

}  // namespace contentgen
