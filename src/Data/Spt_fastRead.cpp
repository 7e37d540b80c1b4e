// The one instantiation of the sprite record's fast reader (see SptFastRead.h).
#include "Data/SptFastRead.h"

template std::shared_ptr<Data::Spt> rt::decodeRecordFast<Data::Spt, Data::PtWithName>(
    std::span<const std::uint8_t>);
