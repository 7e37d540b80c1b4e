// The sprite file: container, tags, generations, the reader's resolution steps and the writers.
#include <fstream>

#include "SpriteDataFixture.h"
#include "rt/storage/Paths.h"
#include "rt/value/Record.h"

namespace sprite_data {
namespace {

class SpriteFile : public SpriteDataTest {};

// Every file kind refuses a tag of another kind with its own message, and registers nothing.
TEST_F(SpriteFile, WrongTagsGiveTheKindsMessage) {
    struct Case {
        const char* tag;
        const char* message;
        std::function<void(rt::ByteArray&)> read;
    };
    const Case cases[] = {
        {"limbInfo", "Invalid Sprite file.",
         [](rt::ByteArray& b) { Spt::LoadFromCompressedBytes(b, "s.spt"); }},
        {"SptX", "Invalid Sprite file.", [](rt::ByteArray& b) { Spt::LoadFromCompressedBytes(b, "s.spt"); }},
        {"Spt", "Invalid lmi file.",
         [](rt::ByteArray& b) { LimbInfoFile::LoadFromCompressedBytes(b, "l.lmi"); }},
        {"BgO", "Invalid lmi file.",
         [](rt::ByteArray& b) { LimbInfoFile::LoadFromCompressedBytes(b, "l.lmi"); }},
        {"limbInfo", "Invalid Bg file.",
         [](rt::ByteArray& b) { BgInfoFile::LoadFromCompressedBytes(b, "b.bgi"); }},
        {"", "Invalid Bg file.", [](rt::ByteArray& b) { BgInfoFile::LoadFromCompressedBytes(b, "b.bgi"); }},
    };
    rt::Log::Capture quiet;
    for (const Case& c : cases) {
        rt::ByteArray file = taggedFile(c.tag);
        try {
            c.read(file);
            ADD_FAILURE() << "tag " << c.tag << " was accepted";
        } catch (const rt::DataError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.tag;
        }
    }
    EXPECT_TRUE(Global::spt.empty());
    EXPECT_TRUE(Global::limbInfoFile.empty());
    EXPECT_TRUE(Global::bgInfoFile.empty());
}

TEST_F(SpriteFile, DamagedContainersAreErrorsNotCrashes) {
    rt::ByteArray good = spriteFile(makeSprite("hero"));
    std::vector<rt::ByteArray> damaged;
    {
        rt::ByteArray notBytes;  // the outer value is a string, not a byte array
        notBytes.writeObject(rt::Value("Spt"));
        damaged.push_back(notBytes);
    }
    {
        rt::ByteArray flipped = good;  // a byte inside the deflate data changed
        flipped.data()[flipped.length() / 2] ^= 0x5a;
        damaged.push_back(flipped);
    }
    {
        rt::ByteArray cut = good;  // the file ends early
        cut.setLength(good.length() - 7);
        damaged.push_back(cut);
    }
    {
        auto junk = std::make_shared<rt::ByteArray>(std::vector<std::uint8_t>{1, 2, 3, 4, 5});
        rt::ByteArray notZlib;
        notZlib.writeObject(rt::Value(junk));
        damaged.push_back(notZlib);
    }
    {
        rt::Value text("not a record");
        damaged.push_back(taggedFile("Spt", &text));  // right tag, payload of the wrong kind
    }
    rt::Log::Capture quiet;
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        EXPECT_THROW(readSprite(damaged[i], "hero.spt"), rt::DataError) << "case " << i;
        EXPECT_FALSE(LoadedFiles::loaded(Global::spt, "hero.spt")) << "case " << i;
    }
}

// The loader decodes a current file's record where it was inflated, and any other payload through
// the payload reader: both give what the payload reader gives for the inflated bytes, the same
// sprite or the same error, for whole files and for records cut or changed.
TEST_F(SpriteFile, TheLoaderReadsEveryPayloadAsThePayloadReaderDoes) {
    rt::Log::Capture quiet;
    auto outcome = [](const std::function<std::shared_ptr<Spt>()>& read) -> std::string {
        Global::spt.clear();
        Global::sptHash.clear();
        try {
            auto spt = read();
            if (!spt) return "null";
            Spt::ClearFrameInActons(*spt);  // run-time links aside, what was read is its encoding
            Spt::ClearActionsInActionGroups(*spt);
            const auto bytes = rt::encodeRecord(*spt)->data();
            return "sprite " + std::string(bytes.begin(), bytes.end());
        } catch (const rt::DataError& e) {
            return std::string("error ") + e.what();
        }
    };
    auto spt = makeSprite("hero");
    for (std::size_t i = 1; i < 4; ++i) spt->frame[i]->limbPose.set(0, spt->frame[0]->limbPose.shared(0));
    std::vector<rt::ByteArray> files = {spriteFile(spt), spriteFile(spt, true)};
    {
        // The current record cut at several places, and with a byte changed at several places.
        rt::ByteArray whole = spriteFile(spt);
        auto payload = DataFile::Inflate(whole);
        ASSERT_EQ(payload->readUTF(), "Spt");
        const std::vector<std::uint8_t> record = payload->readObject().byteArray()->data();
        for (std::size_t at = 1; at < record.size(); at += record.size() / 9 + 1) {
            for (bool cut : {true, false}) {
                std::vector<std::uint8_t> damaged = record;
                if (cut)
                    damaged.resize(at);
                else
                    damaged[at] ^= 0x55;
                rt::ByteArray inner;
                inner.writeUTF("Spt");
                inner.writeObject(rt::Value(std::make_shared<rt::ByteArray>(std::move(damaged))));
                files.push_back(DataFile::Wrap(std::move(inner)));
            }
        }
    }
    int errors = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string loaded = outcome([&] { return readSprite(files[i], "hero.spt"); });
        const std::string read = outcome([&] {
            rt::ByteArray file = files[i];
            file.setPosition(0);
            auto inflated = DataFile::Inflate(file);
            return Spt::LoadFromBytes(*inflated, "hero.spt");
        });
        EXPECT_EQ(loaded, read) << "file " << i;
        if (loaded.rfind("error ", 0) == 0) ++errors;
    }
    EXPECT_EQ(outcome([&] { return readSprite(files[0], "hero.spt"); }).rfind("sprite ", 0), 0u);
    EXPECT_EQ(outcome([&] { return readSprite(files[1], "hero.spt"); }).rfind("sprite ", 0), 0u);
    EXPECT_GE(errors, 5);
    Global::spt.clear();
    Global::sptHash.clear();
}

// A file whose payload refers to itself where a record should be is refused, and what was decoded
// is freed: with leak detection on, a graph left holding itself fails the test run.
TEST_F(SpriteFile, RejectedSelfReferringPayloadsAreFreed) {
    rt::Value loop = rt::Value::newArray();  // an array holding itself
    loop.array()->dense.push_back(loop);
    auto withCount = [&](const char* tag) {
        rt::ByteArray payload;
        payload.writeUTF(tag);
        payload.writeInt(1);
        payload.writeObject(loop);
        return DataFile::Wrap(std::move(payload));
    };
    rt::ByteArray loopOnly;
    loopOnly.writeObject(loop);
    loopOnly.setPosition(0);
    struct Case {
        rt::ByteArray file;
        const char* message;
        std::function<void(rt::ByteArray&)> read;
    };
    auto sprite = [](rt::ByteArray& b) { Spt::LoadFromCompressedBytes(b, "s.spt"); };
    auto limbs = [](rt::ByteArray& b) { LimbInfoFile::LoadFromCompressedBytes(b, "l.lmi"); };
    auto stage = [](rt::ByteArray& b) { BgInfoFile::LoadFromCompressedBytes(b, "b.bgi"); };
    const char* noPicture = "Limb-picture file holds a record that is not a picture.";
    const Case cases[] = {
        {loopOnly, "Data file does not hold a byte array.", sprite},
        {taggedFile("Spt", &loop), "Sprite file holds no sprite record.", sprite},
        {taggedFile("SptO", &loop), "Sprite file holds no sprite record.", sprite},
        {taggedFile("Bg", &loop), "Stage file holds no stage record.", stage},
        {taggedFile("BgO", &loop), "Stage file holds no stage record.", stage},
        {withCount("limbInfo"), noPicture, limbs},
        {withCount("limbInfoO"), noPicture, limbs},
    };
    rt::releaseGraph(loop);
    rt::Log::Capture quiet;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        rt::ByteArray file = cases[i].file;
        try {
            cases[i].read(file);
            ADD_FAILURE() << "case " << i << " was accepted";
        } catch (const rt::DataError& e) {
            EXPECT_STREQ(e.what(), cases[i].message) << "case " << i;
        }
    }
    EXPECT_TRUE(Global::spt.empty());
    EXPECT_TRUE(Global::limbInfoFile.empty());
    EXPECT_TRUE(Global::bgInfoFile.empty());
}

// The current generation, the older one and the variant without limb poses read back to the same
// sprite; a second write of what was read gives the same bytes.
TEST_F(SpriteFile, BothGenerationsAndTheVariantWithoutPosesRoundTrip) {
    TempDir dir{"sprite_file"};
    rt::Log::Capture quiet;
    addGlobalAttack("punch");
    auto original = makeSprite("hero");

    auto current = readSprite(spriteFile(original), "a.spt");
    auto older = readSprite(spriteFile(original, true), "b.spt");
    ASSERT_TRUE(current && older);
    EXPECT_NE(current, original);
    EXPECT_EQ(spriteFile(current).data(), spriteFile(older).data());
    auto again = readSprite(spriteFile(current), "c.spt");
    EXPECT_EQ(spriteFile(again).data(), spriteFile(current).data());

    // What the reader restored.
    ASSERT_EQ(current->frame.size(), 4u);
    EXPECT_EQ(current->frame[3]->ref, current->frame[2].get());
    EXPECT_EQ(current->action[2]->frame, current->frame[3].get());
    EXPECT_EQ(current->actionGroup[0]->action[2][0], current->action[2].get());
    EXPECT_EQ(current->actionGroup[1]->action[0][0], nullptr);
    EXPECT_EQ(current->actionGroup[1]->action[0][1], current->action[1].get());
    EXPECT_EQ(current->frame[1]->lmat->at(0)->tx, 11);
    EXPECT_FALSE(current->frame[1]->lmat->at(1));
    EXPECT_EQ(current->frame[2]->limbPose[0]->j[1].y, 382);
    EXPECT_EQ(current->frame[0]->uz->at(0)->m->a, 0.5);
    EXPECT_EQ(current->frame[0]->attack[0]->ref, 0);  // "punch"
    EXPECT_EQ((*current->action[0]->a_keyTgr)[0]->k, "rrja");
    EXPECT_TRUE(current->lmed);
    EXPECT_EQ(current->fn[1], "stand.1");
    EXPECT_EQ(current->hire_id.at(0).toString(), "soldier1");

    // The three files of the desktop writer.
    const auto path = dir.path() / "hero.spt";
    Spt::Save2(current, path);
    for (const char* suffix : {"", "0", "o"})
        EXPECT_TRUE(std::filesystem::exists(path.string() + suffix)) << suffix;
    EXPECT_FALSE(Global::nowSaving);
    EXPECT_FALSE(current->frame[0]->limbPose.empty());  // the writer gave the poses back

    rt::ByteArray spt0 = DataFile::ReadFile(path.string() + "0");
    auto noPoses = readSprite(spt0, "hero.spt0");
    EXPECT_TRUE(noPoses->frame[0]->limbPose.empty());
    EXPECT_TRUE(noPoses->frame[0]->upLimbs.empty());
    ASSERT_TRUE(noPoses->frame[0]->lmat);
    EXPECT_EQ(noPoses->frame[0]->lmat->at(0)->tx, 10);  // still drawn from its matrices and draw lists
    EXPECT_EQ(noPoses->frame[0]->uz->size(), 1u);

    rt::ByteArray spto = DataFile::ReadFile(path.string() + "o");
    rt::ByteArray inner = *DataFile::Inflate(spto);
    EXPECT_EQ(inner.readUTF(), "SptO");
    auto olderNoPoses = readSprite(DataFile::ReadFile(path.string() + "o"), "hero.spto");
    EXPECT_EQ(spriteFile(olderNoPoses).data(), spriteFile(noPoses).data());
}

TEST_F(SpriteFile, TheSameNameIsReadOnce) {
    rt::Log::Capture quiet;
    auto first = readSprite(spriteFile(makeSprite("hero")), "spt_data/hero.spt");
    rt::ByteArray garbage(std::vector<std::uint8_t>{0xff, 0xff});
    EXPECT_EQ(Spt::LoadFromCompressedBytes(garbage, "spt_data/hero.spt"), first);
    EXPECT_EQ(Spt::LoadFromBytes(garbage, "spt_data/hero.spt"), first);
    EXPECT_EQ(Global::sptHash["hero"], first);
}

TEST_F(SpriteFile, FrameLinksAndBorrowedLimbData) {
    rt::Log::Capture quiet;
    // The reference sprite: frame keys stand.0, stand.1, hit.0, hit.1; its frame 3 reuses frame 2.
    auto model = readSprite(spriteFile(makeSprite("model0")), "model0.spt");
    model->frame[3]->refIndex = 2;

    auto hero = makeSprite("hero", 5);
    hero->frame[3]->ref = nullptr;
    hero->frame[1]->refIndex = 0;  // frame 0 is never a target
    hero->frame[4]->name = "late";
    for (auto [frame, key] : {std::pair{1, "hit.1"}, std::pair{2, "nowhere.0"}, std::pair{4, "stand.0"}}) {
        hero->frame[frame]->rsi = 0;
        hero->frame[frame]->rsn = key;
        hero->frame[frame]->footDy = 99;
    }
    auto read = readSprite(spriteFile(hero), "hero.spt");
    // Frame 1 borrows model0's frame 3 (key hit.1); that frame reuses model0's frame 2 (key hit.0),
    // which is frame 2 of this sprite too.
    EXPECT_EQ(read->frame[1]->rsi, 3);
    EXPECT_EQ(read->frame[1]->limbPose, model->frame[3]->limbPose);
    EXPECT_EQ(read->frame[1]->footDy, 0);
    EXPECT_EQ(read->frame[1]->refIndex, 2);
    EXPECT_EQ(read->frame[1]->ref, read->frame[2].get());
    // A key the reference sprite lacks: no borrowing at all.
    EXPECT_EQ(read->frame[2]->rsi, -1);
    EXPECT_EQ(read->frame[2]->rsn, "");
    EXPECT_EQ(read->frame[2]->footDy, 99);
    // Frame 4 borrows stand.0, whose refIndex is 0.
    EXPECT_EQ(read->frame[4]->rsi, 0);
    EXPECT_EQ(read->frame[4]->refIndex, 0);
    EXPECT_EQ(read->frame[4]->ref, nullptr);
    EXPECT_EQ(read->frame[0]->ref, nullptr);

    // A refIndex equal to the frame count links nothing.
    auto edge = makeSprite("edge", 3);
    edge->frame[1]->refIndex = 3;
    edge->frame[1]->refIndex_2 = 2;
    auto e = readSprite(spriteFile(edge), "edge.spt");
    EXPECT_EQ(e->frame[1]->ref, nullptr);
    EXPECT_EQ(e->frame[1]->ref_2, e->frame[2].get());
}

TEST_F(SpriteFile, PlacementMatricesMoveFromPosesIntoFrames) {
    rt::Log::Capture quiet;
    auto spt = makeSprite("hero", 3);
    spt->frame[0]->lmat.reset();
    spt->frame[0]->limbPose[0]->matrix = matrix(3, 1, 2);
    spt->frame[1]->limbPose[0]->matrix = matrix(4, 0, 0);  // lmat present: the pose keeps its matrix
    // Frame 2 holds frame 0's pose itself (the file stores it once): it is placed the same way.
    spt->frame[2]->lmat.reset();
    spt->frame[2]->limbPose.set(0, spt->frame[0]->limbPose.shared(0));
    auto read = readSprite(spriteFile(spt), "hero.spt");
    ASSERT_TRUE(read->frame[0]->lmat);
    ASSERT_EQ(read->frame[0]->lmat->size(), 2u);
    EXPECT_EQ(read->frame[0]->lmat->at(0)->a, 3);
    EXPECT_FALSE(read->frame[0]->lmat->at(1));
    EXPECT_FALSE(read->frame[0]->limbPose[0]->matrix);
    EXPECT_EQ(read->frame[1]->limbPose[0]->matrix->a, 4);
    EXPECT_EQ(read->frame[2]->limbPose[0], read->frame[0]->limbPose[0]);
    ASSERT_TRUE(read->frame[2]->lmat);
    EXPECT_EQ(read->frame[2]->lmat->at(0), read->frame[0]->lmat->at(0));
}

// A file may store a repeated pose, matrix or draw entry once and refer to it after (AMF3 object
// references): it reads back as one object with the values of the copies it stands for.
TEST_F(SpriteFile, RepeatedRecordsReadAsOneObjectWithTheSameValues) {
    rt::Log::Capture quiet;
    auto copies = makeSprite("hero");
    auto shared = makeSprite("hero");
    {
        // Frame 0 draws with its placement matrix: the same values, or the same object.
        Frame& c0 = *copies->frame[0];
        Frame& s0 = *shared->frame[0];
        c0.uz->at(0)->m = std::make_shared<rt::Matrix>(*c0.lmat->at(0));
        s0.uz->at(0)->m = s0.lmat->shared(0);
    }
    for (std::size_t i = 1; i < 4; ++i) {  // later frames repeat frame 0's pose, entry and matrix
        Frame& c = *copies->frame[i];
        Frame& s = *shared->frame[i];
        const Frame& c0 = *copies->frame[0];
        const Frame& s0 = *shared->frame[0];
        c.limbPose.set(0, std::make_shared<LimbPose>(*c0.limbPose[0]));
        s.limbPose.set(0, s0.limbPose.shared(0));
        c.uz->set(0, std::make_shared<LZ>(*c0.uz->at(0)));
        c.uz->at(0)->m = std::make_shared<rt::Matrix>(*c0.uz->at(0)->m);
        s.uz->set(0, s0.uz->shared(0));
        c.lmat->set(0, std::make_shared<rt::Matrix>(*c0.lmat->at(0)));
        s.lmat->set(0, s0.lmat->shared(0));
    }
    const rt::ByteArray copiesFile = spriteFile(copies);
    const rt::ByteArray sharedFile = spriteFile(shared);
    EXPECT_LT(sharedFile.length(), copiesFile.length());
    auto a = readSprite(copiesFile, "a.spt");
    auto b = readSprite(sharedFile, "b.spt");
    ASSERT_TRUE(a && b);
    const Frame& b0 = *b->frame[0];
    EXPECT_EQ(b0.uz->at(0)->m, b0.lmat->at(0));
    auto bytes = [](const auto& record) { return rt::encodeRecord(record)->data(); };
    for (std::size_t i = 0; i < 4; ++i) {
        const Frame& fa = *a->frame[i];
        const Frame& fb = *b->frame[i];
        EXPECT_EQ(fb.limbPose[0], b0.limbPose[0]) << i;
        EXPECT_EQ(fb.uz->at(0), b0.uz->at(0)) << i;
        EXPECT_EQ(fb.lmat->at(0), b0.lmat->at(0)) << i;
        EXPECT_EQ(bytes(*fa.limbPose[0]), bytes(*fb.limbPose[0])) << i;
        EXPECT_EQ(bytes(*fa.uz->at(0)), bytes(*fb.uz->at(0))) << i;
        EXPECT_EQ(bytes(*fa.uz->at(0)->m), bytes(*fb.uz->at(0)->m)) << i;
        EXPECT_EQ(bytes(*fa.lmat->at(0)), bytes(*fb.lmat->at(0))) << i;
    }
    // Written again, what was read keeps its sharing.
    EXPECT_LT(spriteFile(b).length(), spriteFile(a).length());
}

// Every object reference of a sprite file pointed past the table: each read fails with the
// reader's message or reads something, never crashes.
TEST_F(SpriteFile, DamagedReferencesAreErrorsNotCrashes) {
    rt::Log::Capture quiet;
    auto spt = makeSprite("hero");
    for (std::size_t i = 1; i < 4; ++i) {
        spt->frame[i]->limbPose.set(0, spt->frame[0]->limbPose.shared(0));
        spt->frame[i]->uz->set(0, spt->frame[0]->uz->shared(0));
    }
    rt::ByteArray file = spriteFile(spt);
    auto payload = DataFile::Inflate(file);
    ASSERT_EQ(payload->readUTF(), "Spt");
    const std::vector<std::uint8_t> record = payload->readObject().byteArray()->data();
    int outOfRange = 0, tried = 0;
    for (std::size_t at = 0; at + 1 < record.size(); ++at) {
        // An object marker and a one-byte reference: the index becomes one far beyond the table.
        if (record[at] != 0x0A || (record[at + 1] & 0x81) != 0) continue;
        std::vector<std::uint8_t> damaged(record.begin(),
                                          record.begin() + static_cast<std::ptrdiff_t>(at) + 1);
        damaged.insert(damaged.end(), {0x8F, 0xFF, 0xFF, 0xFE});
        damaged.insert(damaged.end(), record.begin() + static_cast<std::ptrdiff_t>(at) + 2, record.end());
        rt::ByteArray inner;
        inner.writeUTF("Spt");
        inner.writeObject(rt::Value(std::make_shared<rt::ByteArray>(std::move(damaged))));
        ++tried;
        try {
            readSprite(DataFile::Wrap(std::move(inner)), "damaged" + std::to_string(at) + ".spt");
        } catch (const rt::DataError& e) {
            if (std::string(e.what()).find("out of range") != std::string::npos) ++outOfRange;
        }
    }
    EXPECT_GE(tried, 6);
    EXPECT_GE(outOfRange, 6);
}

TEST_F(SpriteFile, AttackAndPointNamesResolveOrWarn) {
    addGlobalAttack("slash");
    addGlobalAttack("punch");
    auto grab = addGlobalPoint("grab");
    grab->vx = 12;
    grab->int2 = 4;
    grab->x = 999;
    auto spt = makeSprite("hero", 3);
    spt->frame[0]->attack[0]->refName = "missing";
    spt->frame[0]->cat = std::make_shared<Pt>();
    spt->frame[0]->cat->refName = "grab";
    spt->frame[0]->cat->ref = 7;  // stale index; the name wins
    spt->frame[1]->ite = std::make_shared<Pt>();
    spt->frame[1]->ite->ref = 0;  // by index only: takes the name
    spt->frame[2]->cat = std::make_shared<Pt>();
    spt->frame[2]->cat->ref = 5;  // outside the global point table
    spt->frame[2]->cre.emplace();
    spt->frame[2]->cre->push_back(std::make_shared<Pt>());
    spt->frame[2]->cre->back()->refName = "nothing";
    spt->frame[2]->cre->back()->ref = 0;

    rt::Log::Capture log;
    auto read = readSprite(spriteFile(spt), "hero.spt");
    EXPECT_TRUE(log.contains("Warning! attackHash of missing in 0 of hero name not found!"));
    EXPECT_EQ(read->frame[0]->attack[0]->ref, -1);
    EXPECT_EQ(read->frame[1]->attack[0]->ref, 1);
    const Pt& cat = *read->frame[0]->cat;
    EXPECT_EQ(cat.ref, 0);
    EXPECT_EQ(std::make_tuple(cat.vx, cat.int2, cat.x), std::make_tuple(12.0, 4, 0));
    EXPECT_EQ(read->frame[1]->ite->refName, "grab");
    EXPECT_EQ(read->frame[1]->ite->vx, 12);
    // A reference past the table is reported and left alone, never read.
    EXPECT_EQ(read->frame[2]->cat->ref, 5);
    EXPECT_FALSE(read->frame[2]->cat->refName);
    EXPECT_TRUE(log.contains("names global point 5"));
    EXPECT_TRUE(log.contains("warning, ptHash of nothing not found!!!"));
    EXPECT_EQ(read->frame[2]->cre->at(0)->vx, 12);  // its index still names a point
}

TEST_F(SpriteFile, FrameChecksWarnOncePerRead) {
    auto spt = makeSprite("hero", 10);
    for (auto& f : spt->frame) f->dbx1 = 0;
    spt->frame[1]->cx1 = -1;
    spt->frame[3]->cx1 = -1;  // reuses frame 2: its crop box is not needed
    spt->frame[2]->ULseparate = true;
    spt->frame[2]->cat = std::make_shared<Pt>();
    spt->frame[2]->cat->vx = 3;
    rt::Log::Capture log;
    readSprite(spriteFile(spt), "hero.spt");
    int boxLines = 0;
    for (const auto& line : log.lines())
        boxLines += line.find("without drawing bounding box") != std::string::npos;
    EXPECT_EQ(boxLines, 1);
    EXPECT_TRUE(
        log.contains("Warning - hero name: has at least 1 frame (0) without drawing bounding box.  Please "
                     "click 'Crop' at action "
                     "page of sprite editor for it."));
    EXPECT_TRUE(log.contains("Warning - hero name: has a frame (1) without Crop area measured (upper)."));
    EXPECT_FALSE(log.contains("has a frame (3) without Crop area"));
    EXPECT_TRUE(log.contains("Warning - hero name: has a frame (2) without Crop area measured (lower)."));
    EXPECT_TRUE(log.contains("Warning - hero name: Cat of frame 2 has non-zero vx and not using ref."));
}

TEST_F(SpriteFile, StaminaRate) {
    rt::Log::Capture quiet;
    struct Case {
        double st_rate, runSpeedX, expected;
    };
    int n = 0;
    for (const Case& c :
         {Case{0, 24, 1}, Case{0, 30, 1.1}, Case{2, 24, 1.1}, Case{0.5, 24, 0.9}, Case{0.95, 40, 0.95}}) {
        auto spt = makeSprite("s" + std::to_string(n));
        spt->st_rate = c.st_rate;
        spt->runSpeedX = c.runSpeedX;
        EXPECT_DOUBLE_EQ(readSprite(spriteFile(spt), "s" + std::to_string(n++))->st_rate, c.expected);
    }
}

TEST_F(SpriteFile, ItemGroupsResolveAttacksAndPieces) {
    rt::Log::Capture log;
    addGlobalAttack("zero");
    addGlobalAttack("smash");
    Spt::globalSpt = makeSprite("global");
    Spt::globalSpt->action[1]->frameIndex = 7;

    auto item = makeSprite("item");
    item->type = Spt::ITEM;
    auto& g = *item->actionGroup[0];
    g.ite_atkName1 = "smash";
    g.ite_atkName2 = "gone";
    for (int i : {1, -1, 3}) {
        auto p = std::make_shared<Piece>();
        p->i = i;
        p->fi = 55;
        g.piece.push_back(p);
    }
    auto read = readSprite(spriteFile(item), "item.spt");
    const ActionGroup& rg = *read->actionGroup[0];
    EXPECT_EQ(rg.ite_atk1, 1);
    EXPECT_EQ(rg.ite_atk2, 0);
    EXPECT_TRUE(log.contains("Warning! attackHash of gone not found! (action group[0]"));
    EXPECT_EQ(read->actionGroup[1]->ite_atk1, 0);  // no name: 0
    EXPECT_EQ(rg.piece[0]->fi, 7);
    // Pieces naming no action of the global sprite are reported and keep their frame index.
    EXPECT_EQ(rg.piece[1]->fi, 55);
    EXPECT_EQ(rg.piece[2]->fi, 55);
    EXPECT_TRUE(log.contains("Warning! global spt piece action index out of range item name piece.i=-1!"));
    EXPECT_TRUE(log.contains("Warning! global spt piece action index out of range item name piece.i=3!"));
    EXPECT_EQ(Spt::itemSpt, read);
}

TEST_F(SpriteFile, RegistrationAndTheSharedSprites) {
    rt::Log::Capture quiet;
    Global::spt_is_being_loaded["global"] = true;
    auto g = readSprite(spriteFile(makeSprite("global")), "spt_data/global.spt");
    EXPECT_EQ(Spt::globalSpt, g);
    EXPECT_FALSE(Global::spt_is_being_loaded["global"]);
    EXPECT_EQ(Global::spt["spt_data/global.spt"], g);
    auto second = readSprite(spriteFile(makeSprite("global")), "spt_data/global2.spt");
    EXPECT_EQ(Spt::globalSpt, g);  // the first stays
    EXPECT_EQ(Global::sptHash["global"], second);
    EXPECT_TRUE(second->all_limb_loaded.empty());
}

TEST_F(SpriteFile, PictureScaleSparesTheSharedSprites) {
    rt::Log::Capture quiet;
    G::pic_r = 2;
    for (const char* id : {"hero", "global", "item"}) {
        auto spt = makeSprite(id);
        spt->frame[1]->uz->set(0, spt->frame[0]->uz->shared(0));  // one entry in two lists: scaled once
        auto read = readSprite(spriteFile(spt), id);
        EXPECT_EQ(read->frame[1]->uz->at(0), read->frame[0]->uz->at(0));
        const rt::Matrix& m = *read->frame[0]->uz->at(0)->m;
        if (std::string(id) == "hero") {
            // Scaled by Spt::Mrx (2) first, then placed: a = 2 * 0.5, the translation unchanged.
            EXPECT_EQ(m.a, 1);
            EXPECT_EQ(m.tx, 3);
        } else {
            EXPECT_EQ(m.a, 0.5) << id;
        }
    }
}

TEST_F(SpriteFile, DesktopResaveWritesOnlyIntoTheGivenFolder) {
    TempDir dir{"sprite_file"};
    rt::Log::Capture log;
    G::run_on_Mac = true;
    rt::ByteArray current = spriteFile(makeSprite("hero"));
    rt::ByteArray older = spriteFile(makeSprite("elder"), true);

    // Without a folder nothing is written.
    readSprite(current, "a.spt");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    Spt::resaveFolder = dir.path();
    resetLoadedData();
    G::run_on_Mac = true;
    Spt::resaveFolder = dir.path();
    readSprite(current, "a.spt");
    readSprite(older, "b.spt");  // the older generation is never written back
    for (const char* name : {"_resave_hero.spt", "_resave_hero.spt0", "_resave_hero.spto"})
        EXPECT_TRUE(std::filesystem::exists(dir.path() / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "_resave_elder.spt"));
    EXPECT_TRUE(log.contains("Save2( tempspt, \"spt_data/_resave_hero.spt\" );"));

    // An id that is not a plain name never becomes a path.
    auto sneaky = makeSprite("../../evil");
    readSprite(spriteFile(sneaky), "c.spt");
    EXPECT_TRUE(log.contains("is not a plain file name"));
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path().parent_path() / "evil.spt"));

    // Never into the installed game.
    Spt::resaveFolder = rt::Paths::executableDir();
    readSprite(spriteFile(makeSprite("fourth")), "e.spt");
    EXPECT_TRUE(log.contains("lies inside the installed game"));
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(rt::Paths::executableDir()) / "_resave_fourth.spt"));

    // A folder that cannot be written: reported, the sprite still loads, the saving flag is clear.
    Spt::resaveFolder = dir.path() / "missing" / "deeper";
    auto ok = readSprite(spriteFile(makeSprite("third")), "d.spt");
    EXPECT_TRUE(ok);
    EXPECT_TRUE(log.contains("Re-save failed"));
    EXPECT_FALSE(Global::nowSaving);
}

TEST_F(SpriteFile, WriterFailureClearsTheSavingFlag) {
    TempDir dir{"sprite_file"};
    auto spt = makeSprite("hero");
    EXPECT_THROW(Spt::Save(spt, dir.path() / "no" / "such" / "dir.spt"), rt::DataError);
    EXPECT_FALSE(Global::nowSaving);
    EXPECT_THROW(Spt::Save2(spt, dir.path() / "no" / "x.spt"), rt::DataError);
    EXPECT_FALSE(Global::nowSaving);
    EXPECT_EQ(spt->frame[0]->limbPose.size(), 2u);
    EXPECT_EQ(spt->frame[3]->ref, spt->frame[2].get());
}

}  // namespace
}  // namespace sprite_data
