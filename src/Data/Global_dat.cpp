// Global: the global data file ("gdat"): the attack table and the point table that every sprite
// refers to by name, their name tables and the special attack indices.
#include <memory>
#include <string>
#include <utility>

#include "Data/AMF_util.h"
#include "Data/ActionGroup.h"
#include "Data/Attack.h"
#include "Data/DataFile.h"
#include "Data/Global.h"
#include "Data/PtWithName.h"
#include "Data/Spt.h"
#include "rt/net/URLRequest.h"
#include "rt/net/URLStream.h"
#include "rt/system/Clock.h"
#include "rt/system/Event.h"
#include "rt/system/Log.h"
#include "rt/value/ByteArray.h"

namespace Data {

namespace {

// Turns the packed data file into the attack and point tables and back again. Loading runs from
// LoadGlobalDat through the stream's COMPLETE handler to inflating, parsing and finally the name
// tables, which turn a name into a position in its vector. Saving writes the same layout in the
// same order: tag, attack count, attacks, point count, points. Positions are what the rest of the
// code holds on to, so a name table has to be rebuilt whenever its vector is replaced.
constexpr const char* kTag = "gdat";

// Reads a record count; a count that the remaining bytes cannot hold is damage, not a reason to
// reserve memory.
int readCount(rt::ByteArray& bytes, const char* what) {
    const std::int32_t n = bytes.readInt();
    if (n < 0 || static_cast<std::size_t>(n) > bytes.bytesAvailable())
        throw rt::DataError(std::string("Invalid dat file: bad ") + what + " count " + std::to_string(n) +
                            ".");
    return n;
}

// One record, wrapped in a byte array of its own AMF3 encoding.
template <class R>
std::shared_ptr<R> readRecord(rt::ByteArray& bytes, const char* what, int k) {
    // Two layers are undone here: the outer object must be a byte array, and the bytes in it must
    // decode to an R. Failing either one ends in the same error, which gives the record's
    // position.
    rt::Value wrapped = bytes.readObject();
    std::shared_ptr<rt::ByteArray> inner = wrapped.byteArray();
    std::shared_ptr<R> record = inner ? AMF_util::AMFbytesToObject<R>(*inner).template as<R>() : nullptr;
    if (!record)
        throw rt::DataError(std::string("Invalid dat file: ") + what + " " + std::to_string(k) +
                            " is not a " + R::kAlias + " record.");
    return record;
}

// Name -> position of the last record bearing the name; named records get their position as i.
template <class R>
std::unordered_map<std::string, int> nameTable(const std::vector<std::shared_ptr<R>>& records) {
    // Unnamed records keep their place in the vector but get no entry and keep their old i. For
    // records named "a", "" and "a" the table maps "a" to 2, while the two named records get i = 0
    // and i = 2.
    std::unordered_map<std::string, int> table;
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (!records[k]) continue;
        R& record = *records[k];
        if (record.name.empty()) continue;
        table[record.name] = static_cast<int>(k);
        record.i = static_cast<std::int32_t>(k);
    }
    return table;
}

// Held at file scope so that the stream outlives LoadGlobalDat and the handler can reach it
// without capturing it, which would make the stream own itself.
std::shared_ptr<rt::URLStream> globalDatStream;

}  // namespace

// Expects inflated bytes and throws DataError on a wrong tag, a bad count or a record of another
// type. The aliases are registered before the first record is decoded.
void Global::LoadGlobalDatFromBytes(rt::ByteArray& bytes) {
    if (bytes.readUTF() != kTag) throw rt::DataError("Invalid dat file.");
    AMF_util::RegisterClassAlias<Attack>();
    AMF_util::RegisterClassAlias<PtWithName>();

    // Read the whole file before touching the tables: a damaged file leaves the old ones in place.
    std::vector<std::shared_ptr<Attack>> attacks;
    const int n = readCount(bytes, "attack");
    for (int k = 0; k < n; ++k) attacks.push_back(readRecord<Attack>(bytes, "attack", k));
    std::vector<std::shared_ptr<PtWithName>> points;
    const int m = readCount(bytes, "point");
    for (int k = 0; k < m; ++k) points.push_back(readRecord<PtWithName>(bytes, "point", k));

    // Each vector is moved in before its name table is built, because the generators read the
    // member and not the local.
    attack = std::move(attacks);
    GenerateAttackHash();
    pt = std::move(points);
    GeneratePtHash();
}

void Global::LoadGlobalDatFromCompressedBytes(rt::ByteArray& bytes) {
    std::shared_ptr<rt::ByteArray> inflated = DataFile::Inflate(bytes);
    LoadGlobalDatFromBytes(*inflated);
    // Reached only when parsing did not throw, so a damaged file changes neither flag and loading
    // still counts as under way.
    globalDatLoaded = true;
    globalDatLoading = false;
}

void Global::GenerateAttackHash() {
    attackHash = nameTable(attack);
    // Pairs each index field with the attack name it follows, so that a reload refreshes them all.
    // A name absent from the new table gives -1 rather than a position left from the old one.
    const std::pair<int*, const char*> specials[] = {
        {&atk_canBePicked, "_canBePicked"},
        {&atk_catcheeThrown, "_catcheeThrown"},
        {&atk_catch, "_catch"},
        {&atk_ride, "_ride"},
        {&atk_pick, "_pick"},
        {&atk_canBeStanded, "_canBeStanded"},
        {&atk_burnOther, "_burnOther"},
        {&atk_shockOther, "_shockOther"},
    };
    for (const auto& [field, name] : specials) {
        auto it = attackHash.find(name);
        if (it == attackHash.end()) {
            *field = -1;
            rt::trace(std::string(" Warning! attackHash ") + name + " not found!");
        } else {
            *field = it->second;
        }
    }
}

void Global::GeneratePtHash() {
    ptHash = nameTable(pt);
}

// Maps a group's name to its own index field, not to its position in the list; of two groups with
// one name the later wins. Without an "item" sprite the previous table stays.
void Global::GenerateIteHash() {
    auto item = sptHash.find("item");
    if (item == sptHash.end() || !item->second) return;
    std::unordered_map<std::string, int> table;
    for (const auto& group : item->second->actionGroup)
        if (group) table[group->name] = group->index;
    iteHash = std::move(table);
}

void Global::LoadGlobalDat() {
    const std::string path = globalDatPath;
    startLoadTime[path] = rt::getTimer();
    auto trial = reloadTrial.find(path);
    // Counts retries, not attempts: the first call for a path stores 0, the second 1, the third 2.
    reloadTrial[path] = trial == reloadTrial.end() ? 0 : trial->second + 1;
    globalDatLoading = true;

    // A failed fetch leaves globalDatLoading set; the retry count tells the next attempt.
    globalDatStream = std::make_shared<rt::URLStream>();
    // Registered before load is called so that the completion cannot be missed. Exceptions stop
    // here and are only logged, which leaves the previous tables in use.
    globalDatStream->addEventListener(rt::Event::COMPLETE, [](rt::Event&) {
        std::shared_ptr<rt::URLStream> stream = globalDatStream;
        if (!stream) return;
        try {
            LoadGlobalDatFromCompressedBytes(stream->bytes());
        } catch (const std::exception& e) {
            rt::trace(std::string("global.dat: ") + e.what());
        }
    });
    globalDatStream->load(rt::URLRequest(path));
}

std::vector<std::uint8_t> Global::GlobalDatBytes() {
    AMF_util::RegisterClassAlias<Attack>();
    AMF_util::RegisterClassAlias<PtWithName>();
    rt::ByteArray payload;
    payload.writeUTF(kTag);
    // Empty entries are refused before any record is written, since loading could not turn one
    // back into a record.
    for (const auto& record : attack)
        if (!record) throw rt::DataError("global.dat: the attack table holds an empty entry.");
    for (const auto& record : pt)
        if (!record) throw rt::DataError("global.dat: the point table holds an empty entry.");
    payload.writeInt(static_cast<std::int32_t>(attack.size()));
    for (const auto& record : attack)
        payload.writeObject(rt::Value(AMF_util::ObjectToAMFbytes<Attack>(record)));
    payload.writeInt(static_cast<std::int32_t>(pt.size()));
    for (const auto& record : pt)
        payload.writeObject(rt::Value(AMF_util::ObjectToAMFbytes<PtWithName>(record)));
    return DataFile::Wrap(std::move(payload)).data();
}

void Global::SaveGlobalDat(const std::string& outputPath) {
    if (outputPath.empty()) throw rt::DataError("global.dat: no output path given.");
    // The bytes are built as an argument, so a table that cannot be saved throws before WriteFile
    // starts and an existing file is not touched.
    DataFile::WriteFile(outputPath, rt::ByteArray(GlobalDatBytes()));
}

}  // namespace Data
