#pragma once
// The fast reader of the sprite record, compiled once, alone (Spt_fastRead.cpp): it is the heaviest
// code of the game to compile (most of a minute under the sanitizers), and a source that inlined it
// as well compiled it twice. The game reads its sprites with it, and the tests compare it with the
// general reader.
#include <cstdint>
#include <memory>
#include <span>

#include "Data/PtWithName.h"
#include "Data/Spt.h"
#include "rt/value/RecordFastReader.h"

extern template std::shared_ptr<Data::Spt> rt::decodeRecordFast<Data::Spt, Data::PtWithName>(
    std::span<const std::uint8_t>);
