// The limb-picture file: reading both generations, links between pictures, the picture tables the
// picture loader decodes from, limb registration, and the editing operations.
#include <algorithm>

#include "SpriteDataFixture.h"

namespace sprite_data {
namespace {

// Fixture for tests that push a hand-built file through the real writer and reader. build() makes
// the in-memory file, read() saves it and loads the bytes back under a key. Loading also fills the
// Global tables, so a test that reads one key twice must call resetLoadedData() in between, or it
// gets the first result again.
class LimbFile : public SpriteDataTest {
  protected:
    // A file with n pictures "p0.png".. (picture k embedded with bytes {k}) and one limb per name,
    // each holding the pictures whose numbers are given.
    static LimbInfoFile build(int n, const std::vector<std::pair<std::string, std::vector<int>>>& limbs) {
        LimbInfoFile file;
        for (int k = 0; k < n; ++k) {
            auto pic = std::make_shared<LimbPic>("p" + std::to_string(k) + ".png");
            pic->index = k;
            // With this flag set, a read also puts the bytes into Global::pngByteArray; a test
            // clears it to see them stay with the picture.
            pic->embeded = true;
            pic->cx = 10 + k;
            pic->cy = 20 + k;
            pic->r0 = 2;
            pic->j = {{0, 0}, {5, 6}};
            // One byte holding the picture's own number makes a mix-up between pictures visible.
            pic->ba =
                std::make_shared<rt::ByteArray>(std::vector<std::uint8_t>{static_cast<std::uint8_t>(k)});
            file.limbPics.push_back(pic);
        }
        for (const auto& [name, pics] : limbs) {
            auto limb = std::make_shared<Limb>();
            limb->name = name;
            // A negative number becomes a null entry, so a test can ask for a limb slot without a
            // picture; other numbers are stored unchecked, even those past the end.
            for (int p : pics) limb->limbPicIndex.push_back(p < 0 ? rt::Value::null() : rt::Value(p));
            file.limbs.push_back(limb);
        }
        return file;
    }
    static std::shared_ptr<LimbInfoFile> read(const LimbInfoFile& file, const std::string& key,
                                              bool older = false) {
        rt::ByteArray bytes = file.SaveBytes(older);
        return LimbInfoFile::LoadFromCompressedBytes(bytes, key);
    }
};

TEST_F(LimbFile, BothGenerationsReadTheSame) {
    // Limb "arm" skips picture 1, so its list positions differ from the picture numbers.
    LimbInfoFile file = build(3, {{"arm", {0, 2}}, {"leg", {1}}});
    file.limbPics[2]->refIndex = 0;
    // This link points forward, to a picture stored later in the file.
    file.limbPics[1]->bmRefIndex = 2;
    for (bool older : {false, true}) {
        // Both passes use the same key; without the reset the second would be handed the file of
        // the first and the other generation would go unread.
        resetLoadedData();
        auto got = read(file, "lmi_data/a.lmi", older);
        ASSERT_EQ(got->limbPics.size(), 3u) << older;
        ASSERT_EQ(got->limbs.size(), 2u);
        EXPECT_EQ(got->filename, "lmi_data/a.lmi");
        EXPECT_EQ(got->limbPics[2]->ref.lock(), got->limbPics[0]);
        EXPECT_EQ(got->limbPics[1]->bmRef.lock(), got->limbPics[2]);
        // build() fills only the numbers, so these pointers were made by the reader: {0, 2}
        // becomes pictures 0 and 2 of the same file.
        EXPECT_EQ(got->limbs[0]->limbPic, (std::vector{got->limbPics[0], got->limbPics[2]}));
        EXPECT_EQ(got->limbPics[1]->j, (std::vector<JointPt>{{0, 0}, {5, 6}}));
        EXPECT_EQ(Global::limb["leg"], got->limbs[1]);
        EXPECT_EQ(Global::limbInfoFile["lmi_data/a.lmi"], got);
    }
}

// A picture's bytes travel once, in its byte block, and limbs name their pictures by number. Files
// written before that (bytes also inside each picture record and full pictures inside every limb)
// still read, with the same pictures, links and bytes.
TEST_F(LimbFile, PictureBytesTravelOnceAndOlderShapesStillRead) {
    LimbInfoFile file = build(2, {{"arm", {0, 1}}, {"leg", {1}}});
    for (int k = 0; k < 2; ++k) {
        // The one-byte contents from build() would match all over the payload; a longer text can
        // be searched for and counted.
        const std::string mark = "picture bytes " + std::to_string(k);
        file.limbPics[k]->ba =
            std::make_shared<rt::ByteArray>(std::vector<std::uint8_t>(mark.begin(), mark.end()));
    }
    for (const auto& limb : file.limbs)  // as an editor or the content generator holds them
        for (const rt::Value& v : limb->limbPicIndex) limb->limbPic.push_back(file.limbPics[v.toInt()]);
    // Counts a mark in the inflated payload, since compressed bytes would not show it. The array
    // is taken by value, so inflating works on a copy.
    auto occurrences = [](rt::ByteArray stored, const std::string& mark) {
        const auto inflated = DataFile::Inflate(stored)->data();
        int n = 0;
        for (auto it = inflated.begin();
             (it = std::search(it, inflated.end(), mark.begin(), mark.end())) != inflated.end(); ++it)
            ++n;
        return n;
    };
    // The shape written before: every record as it stands in memory.
    auto writtenWhole = [&file](bool older) {
        // Payload order: tag, picture count, picture records, byte blocks in the same picture
        // order, limb count, limb records.
        rt::ByteArray payload;
        payload.writeUTF(older ? "limbInfoO" : "limbInfo");
        auto record = [&](auto r) {
            // The older generation writes the record straight into the payload; the newer one
            // first encodes it into a byte array of its own and writes that array.
            payload.writeObject(older ? rt::Value::record(r) : rt::Value(AMF_util::ObjectToAMFbytes(r)));
        };
        payload.writeInt(2);
        for (const auto& pic : file.limbPics) record(pic);
        for (const auto& pic : file.limbPics) payload.writeObject(rt::Value(pic->ba));
        payload.writeInt(2);
        for (const auto& limb : file.limbs) record(limb);
        return DataFile::Wrap(std::move(payload));
    };
    for (bool older : {false, true}) {
        const rt::ByteArray once = file.SaveBytes(older);
        const rt::ByteArray whole = writtenWhole(older);
        EXPECT_EQ(occurrences(once, "picture bytes 1"), 1) << older;
        // Picture 1 is the one both limbs hold. Picture 0 belongs to "arm" only and would be found
        // three times.
        EXPECT_EQ(occurrences(whole, "picture bytes 1"), 4) << older;  // record, block, two limbs
        for (const rt::ByteArray& stored : {once, whole}) {
            resetLoadedData();
            // The loop variable is const, so the reader gets a copy to work on.
            rt::ByteArray bytes = stored;
            auto got = LimbInfoFile::LoadFromCompressedBytes(bytes, "lmi_data/a.lmi");
            ASSERT_EQ(got->limbPics.size(), 2u);
            // These are pointer comparisons: even when a limb record carried full pictures, the
            // limb ends up sharing the ones in the file's own picture list.
            EXPECT_EQ(got->limbs[0]->limbPic, (std::vector{got->limbPics[0], got->limbPics[1]})) << older;
            EXPECT_EQ(got->limbs[1]->limbPic, (std::vector{got->limbPics[1]})) << older;
            EXPECT_EQ(got->limbPics[1]->ba->data(), file.limbPics[1]->ba->data()) << older;
            EXPECT_EQ(Global::pngByteArray["p0.png"]->data(), file.limbPics[0]->ba->data()) << older;
        }
    }
    // Writing leaves the file in memory as it was.
    EXPECT_TRUE(file.limbPics[0]->ba);
    EXPECT_EQ(file.limbs[0]->limbPic.size(), 2u);
}

// The data side of the pending-picture protocol: a read hands the embedded picture bytes, crop
// points and scales to the picture loader's tables; no picture is decoded yet.
TEST_F(LimbFile, EmbeddedPicturesWaitForTheLoader) {
    LimbInfoFile file = build(2, {{"arm", {0, 1}}});
    // Picture 1 keeps its bytes but loses the flag, so the two pictures take different ways
    // through the read.
    file.limbPics[1]->embeded = false;
    auto got = read(file, "lmi_data/a.lmi");
    ASSERT_EQ(Global::pngByteArray.count("p0.png"), 1u);
    EXPECT_EQ(Global::pngByteArray["p0.png"]->data(), std::vector<std::uint8_t>{0});
    // Picture 0 has cx = 10 + 0 and cy = 20 + 0, which arrive as its crop point.
    EXPECT_EQ(std::make_tuple(Global::crop["p0.png"].x, Global::crop["p0.png"].y), std::make_tuple(10, 20));
    EXPECT_EQ(Global::r0["p0.png"], 2);
    EXPECT_FALSE(got->limbPics[0]->bitmap);
    // Bytes without the embedded flag stay with the picture only.
    EXPECT_TRUE(got->limbPics[1]->ba);
    EXPECT_EQ(Global::pngByteArray.count("p1.png"), 0u);
}

TEST_F(LimbFile, PictureNumbersOutsideTheFileLinkNothing) {
    // With three pictures the valid numbers are 0 to 2. Here 3 is the first one past the end,
    // while -1 and -7 are written as null.
    LimbInfoFile file = build(3, {{"arm", {0, -1, 3, 2, -7}}});
    file.limbPics[0]->refIndex = 0;  // itself
    file.limbPics[1]->refIndex = 3;  // = P
    file.limbPics[2]->bmRefIndex = -5;
    auto got = read(file, "k");
    EXPECT_FALSE(got->limbPics[0]->ref.lock());
    EXPECT_FALSE(got->limbPics[1]->ref.lock());
    EXPECT_FALSE(got->limbPics[2]->bmRef.lock());
    // Entries that link nothing stay in the list as null, so later pictures keep their positions:
    // picture 2 is still fourth of five.
    EXPECT_EQ(got->limbs[0]->limbPic, (std::vector<std::shared_ptr<LimbPic>>{
                                          got->limbPics[0], nullptr, nullptr, got->limbPics[2], nullptr}));

    resetLoadedData();
    // With no pictures at all even number 0 is out of range; the limb still keeps its two slots.
    auto empty = read(build(0, {{"a", {0, 1}}, {"b", {}}}), "e");
    EXPECT_TRUE(empty->limbPics.empty());
    ASSERT_EQ(empty->limbs.size(), 2u);
    EXPECT_EQ(empty->limbs[0]->limbPic, (std::vector<std::shared_ptr<LimbPic>>{nullptr, nullptr}));
}

TEST_F(LimbFile, LimbNamesUsedByTwoFiles) {
    auto first = read(build(1, {{"arm", {0}}}), "lmi_data/one.lmi");
    auto second = read(build(1, {{"arm", {0}}, {"leg", {0}}}), "lmi_data/two.lmi");
    // The two tables treat a repeated name differently: Global::limb holds the limb read last,
    // limbBelongsTo stays with the file that used the name first.
    EXPECT_EQ(Global::limb["arm"], second->limbs[0]);
    EXPECT_EQ(Global::limbBelongsTo["arm"]->filename, "lmi_data/one.lmi");
    EXPECT_EQ(
        second->warningMessage,
        "Warning! The limb name 'arm' is being used by 'lmi_data/one.lmi' and 'lmi_data/two.lmi' at the same "
        "time.\n");
    EXPECT_EQ(first->warningMessage, "");
    second->showWarningMessageIfAny();
    // Showing the warning also empties it, so a second call would have nothing to repeat.
    EXPECT_EQ(second->warningMessage, "");
}

TEST_F(LimbFile, CacheAndLoadingMarker) {
    LimbInfoFile file = build(1, {{"arm", {0}}});
    // The key now has a table entry but no file behind it, the state between the start of a
    // download and its end.
    LoadedFiles::markLoading(Global::limbInfoFile, "k");
    Global::lmi_is_being_loaded["k"] = true;
    auto got = read(file, "k");  // a "loading..." entry does not count as loaded
    ASSERT_TRUE(got);
    EXPECT_FALSE(Global::lmi_is_being_loaded["k"]);
    rt::ByteArray garbage(std::vector<std::uint8_t>{9, 9, 9});
    // Once the key is loaded, the registered file comes back whatever the bytes hold.
    EXPECT_EQ(LimbInfoFile::LoadFromCompressedBytes(garbage, "k"), got);
}

TEST_F(LimbFile, DamagedPayloadsFailWithoutRegisteringTheFile) {
    rt::ByteArray good = build(2, {{"arm", {0}}}).SaveBytes();
    // The damage is done to the inflated payload and read with LoadFromBytes, so the failures come
    // from parsing and not from decompression.
    rt::ByteArray inner = *DataFile::Inflate(good);

    std::vector<rt::ByteArray> bad;
    {
        rt::ByteArray cut = inner;  // ends inside the limb records
        cut.setLength(inner.length() - 3);
        bad.push_back(cut);
    }
    {
        rt::ByteArray huge;  // a picture count the buffer cannot hold
        huge.writeUTF("limbInfo");
        huge.writeInt(-1);
        bad.push_back(huge);
    }
    {
        rt::ByteArray wrongKind;  // a picture record that is not a picture
        wrongKind.writeUTF("limbInfoO");
        wrongKind.writeInt(1);
        wrongKind.writeObject(rt::Value("text"));
        // The null stands in the picture's byte block and the 0 below is the limb count, which
        // leaves the record's kind as the only thing wrong.
        wrongKind.writeObject(rt::Value::null());
        wrongKind.writeInt(0);
        bad.push_back(wrongKind);
    }
    for (std::size_t i = 0; i < bad.size(); ++i) {
        // Reading starts at the current position, which writing moves forward.
        bad[i].setPosition(0);
        EXPECT_THROW(LimbInfoFile::LoadFromBytes(bad[i], "k"), rt::DataError) << i;
        // A failed read must leave no loaded entry, or the next request for the key would be
        // answered with it.
        EXPECT_FALSE(LoadedFiles::loaded(Global::limbInfoFile, "k")) << i;
    }
}

TEST_F(LimbFile, EditingOperations) {
    LimbInfoFile file;
    auto a = file.AddPicturePath("b/Arm.png");
    // The lookup ignores case, so this finds the picture added above and returns it instead of a
    // new one.
    auto same = file.AddPicturePathWontDup("B/ARM.PNG");
    EXPECT_EQ(same, a);
    EXPECT_EQ(file.limbPics.size(), 1u);
    // AddPicturePath does not look for duplicates in order to skip them: it adds a second entry
    // and links it to the first through bmRef.
    auto twin = file.AddPicturePath("b/Arm.png");
    EXPECT_EQ(file.limbPics.size(), 2u);
    EXPECT_EQ(twin->bmRef.lock(), a);

    file.limbPics.clear();
    for (const char* n : {"d", "b", "e", "a", "c"}) file.AddPicturePath(n);
    file.SortLimbPicsAccordingToFilename();
    std::string order;
    for (const auto& p : file.limbPics) order += p->filename;
    EXPECT_EQ(order, "abcde");

    std::vector<std::shared_ptr<LimbPic>> two{std::make_shared<LimbPic>("z"), std::make_shared<LimbPic>("y")};
    // Both bounds are inclusive: 0 and 1 cover two pictures, and 0 and -1 below describe an empty
    // range, which must be accepted.
    file.SortOnFilename(two, 0, 1);
    EXPECT_EQ(two[0]->filename, "y");
    std::vector<std::shared_ptr<LimbPic>> none;
    file.SortOnFilename(none, 0, -1);

    // Indices follow positions, links and scales follow the linked pictures.
    file.limbPics[4]->ref = file.limbPics[0];
    // After the sort the positions 0 to 4 hold a to e, so d links to b. The update must give d the
    // index 1 and b's scale of 3.
    file.limbPics[3]->bmRef = file.limbPics[1];
    file.limbPics[1]->r = 3;
    auto limb = std::make_shared<Limb>();
    limb->limbPic = {file.limbPics[2], nullptr};
    file.limbs.push_back(limb);
    file.UpdateLimbPicsIndices();
    EXPECT_EQ(file.limbPics[4]->refIndex, 0);
    EXPECT_EQ(file.limbPics[3]->bmRefIndex, 1);
    EXPECT_EQ(file.limbPics[3]->r, 3);
    ASSERT_EQ(limb->limbPicIndex.size(), 2u);
    EXPECT_EQ(limb->limbPicIndex[0].toInt(), 2);
    EXPECT_TRUE(limb->limbPicIndex[1].isNull());

    file.limbPics[0]->j = {{1, 2}, {3, 4}};
    file.CopyJointsIfRef(*file.limbPics[4]);
    EXPECT_EQ(file.limbPics[4]->j, file.limbPics[0]->j);
    // The joints are copied by value, so moving one in the copy leaves the source at 1.
    file.limbPics[4]->j[0].x = 50;
    EXPECT_EQ(file.limbPics[0]->j[0].x, 1);
}

TEST_F(LimbFile, KeysOfLocalPaths) {
    // The key is the path below the application directory, without a leading separator and with
    // forward slashes, so both path styles give the same key.
    EXPECT_EQ(LimbInfoFile::KeyOfPath("/app/lmi_data/a.lmi", "/app"), "lmi_data/a.lmi");
    EXPECT_EQ(LimbInfoFile::KeyOfPath("C:\\app\\lmi_data\\a.lmi", "C:\\app"), "lmi_data/a.lmi");
}

TEST_F(LimbFile, LocalFileReader) {
    TempDir dir{"limb_file"};
    std::filesystem::create_directories(dir.path() / "lmi_data");
    rt::ByteArray bytes = build(1, {{"arm", {0}}}).SaveBytes();
    DataFile::WriteFile(dir.path() / "lmi_data" / "a.lmi", bytes);
    // The second argument is the directory that the key is taken relative to.
    auto got = LimbInfoFile::LoadFromFile((dir.path() / "lmi_data" / "a.lmi").string(), dir.path().string());
    ASSERT_TRUE(got);
    EXPECT_EQ(got->filename, "lmi_data/a.lmi");
}

}  // namespace
}  // namespace sprite_data
