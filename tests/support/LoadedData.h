#pragma once
// A clean slate of the game's loaded-data tables between tests: every loaded sprite, limb-picture
// file, stage and global table entry, the download slots and the debug log. For the test areas that
// link the game.
#include "Data/BgInfoFile.h"
#include "Data/DataFileAhead.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"
#include "Data/Spt.h"
#include "Data/SptReadAhead.h"

namespace testsupport {

inline void resetLoadedData() {
    Data::SptReadAhead::Clear();
    Data::DataFileAhead::Clear();
    Data::Global::spt.clear();
    Data::Global::sptHash.clear();
    Data::Global::limbInfoFile.clear();
    Data::Global::limb.clear();
    Data::Global::limbBelongsTo.clear();
    Data::Global::bgInfoFile.clear();
    Data::Global::bg.clear();
    Data::Global::attack.clear();
    Data::Global::attackHash.clear();
    Data::Global::pt.clear();
    Data::Global::ptHash.clear();
    Data::Global::pngByteArray.clear();
    Data::Global::crop.clear();
    Data::Global::r0.clear();
    Data::Global::startLoadTime.clear();
    Data::Global::reloadTrial.clear();
    Data::Global::fileLoadError.clear();
    Data::Global::lmi_is_being_loaded.clear();
    Data::Global::spt_is_being_loaded.clear();
    Data::Global::pow.clear();
    Data::Global::nowSaving = false;
    Data::Spt::globalSpt = nullptr;
    Data::Spt::itemSpt = nullptr;
    for (auto& s : Data::Spt::loadingURLs) s.reset();
    for (auto& s : Data::LimbInfoFile::loadingURLs) s.reset();
    Data::BgInfoFile::loadingURL.reset();
    Data::Spt::resaveFolder.clear();
    Data::G::run_on_Mac = false;
    Data::G::pic_r = 1;
    Data::G::log_text = nullptr;
}

}  // namespace testsupport
