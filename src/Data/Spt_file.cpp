// The sprite file: reading it into a ready, registered sprite, and the writers of the three variants.
#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "Data/AMF_util.h"
#include "Data/Attack.h"
#include "Data/DataFile.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Limb.h"
#include "Data/LoadedFiles.h"
#include "Data/PtWithName.h"
#include "Data/Spt.h"
#include "Data/SptFastRead.h"
#include "Data/SptReadAhead.h"
#include "rt/storage/Paths.h"
#include "rt/system/Log.h"
#include "rt/value/RecordFastReader.h"

namespace Data {

namespace {

constexpr const char* kInvalidSprite = "Invalid Sprite file.";
constexpr const char* kNoSprite = "Sprite file holds no sprite record.";

std::string str(std::int32_t i) {
    return std::to_string(i);
}

// The sprite record of an inflated payload of the current generation (the tag "Spt", then the
// record's encoding as one byte array), or nothing for any other payload.
std::optional<std::span<const std::uint8_t>> currentRecordIn(std::span<const std::uint8_t> payload) {
    // The tag as writeUTF stores it: a two-byte length, then the characters. Five bytes are
    // compared, so an "SptO" payload already fails at the second byte, where its length is 4 and
    // not 3, and goes to the general route.
    constexpr std::uint8_t kTag[] = {0, 3, 'S', 'p', 't'};
    if (payload.size() < sizeof kTag || !std::equal(kTag, kTag + sizeof kTag, payload.begin()))
        return std::nullopt;
    // The span returned points into payload, so whoever holds the inflated bytes must keep them
    // until the record is decoded.
    std::size_t pos = sizeof kTag;
    return rt::ByteArray::byteArrayInPlace(payload, pos);
}

// Sets Global::nowSaving for the life of a writer, whatever way the writer ends.
struct SavingFlag {
    // The flag is set and cleared, not counted or put back to its former value, so two of these
    // must not overlap: the first to end would clear it for both. Save2 keeps to this by running
    // its writers one after another. Copying is deleted for the same reason, as a copy's
    // destructor would clear the flag early.
    SavingFlag() { Global::nowSaving = true; }
    ~SavingFlag() { Global::nowSaving = false; }
    SavingFlag(const SavingFlag&) = delete;
    SavingFlag& operator=(const SavingFlag&) = delete;
};

// A frame takes the limb data of the reference sprite's frame it names.
void borrowLimbData(Frame& f, const Frame& from) {
    // The frame's own lmat is not among the fields taken; Link builds it afterwards from the
    // borrowed poses, and treats borrowed frames apart when it does.
    f.limbPose = from.limbPose;
    f.upLimbs = from.upLimbs;
    f.lowLimbs = from.lowLimbs;
    f.lowAtBottom = from.lowAtBottom;
    f.ULseparate = from.ULseparate;
    f.footA = from.footA;
    f.footDy = from.footDy;
    f.rootDx = from.rootDx;
}

// The frame at index i of a sprite, or null.
Frame* frameAt(const Spt& spt, std::int32_t i) {
    // The pointer is a plain view into the sprite, which keeps ownership; it holds only while the
    // sprite keeps that frame. An index such as -1 and an empty slot both give null, so callers
    // need a single test.
    if (i < 0 || static_cast<std::size_t>(i) >= spt.frame.size()) return nullptr;
    return spt.frame[static_cast<std::size_t>(i)].get();
}

// This sprite's frame index for a frame index of the reference sprite, by frame key; 0 when it has none.
std::int32_t translateRefIndex(const Spt& self, const Spt& refSprite, std::int32_t refIndex) {
    // Index numbers differ between the two sprites, so the key is the bridge: if refIndex is 7,
    // the key at refSprite.fn[7] is looked up in self.fh, and if that gives 12 the answer is 12.
    // The 0 for "none" cannot be mistaken for a link, since Link accepts targets from 1 upwards.
    // It needs self.fh to be filled already.
    if (refIndex < 1) return 0;
    if (static_cast<std::size_t>(refIndex) >= refSprite.fn.size()) return 0;
    auto it = self.fh.find(refSprite.fn[static_cast<std::size_t>(refIndex)]);
    if (it == self.fh.end()) return 0;
    const std::int32_t v = it->second;
    return v >= 1 && static_cast<std::size_t>(v) < self.frame.size() ? v : 0;
}

// True when folder lies inside (or is) the installed game: the executable's or the content folder.
bool insideInstall(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto target = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
    for (const std::string& base : {rt::Paths::executableDir(), rt::Paths::contentDir()}) {
        const auto b = std::filesystem::weakly_canonical(std::filesystem::absolute(base, ec), ec);
        // Paths are compared part by part, not character by character. The folder lies inside when
        // the base runs out first: with base /games/app, /games/app/data matches but
        // /games/application does not. Both sides are made canonical beforehand so that relative
        // parts and symbolic links do not hide a match.
        auto [bi, ti] = std::mismatch(b.begin(), b.end(), target.begin(), target.end());
        if (bi == b.end()) return true;
    }
    return false;
}

void desktopResave(const std::shared_ptr<Spt>& sprite) {
    // An empty folder turns the re-save off. The two tests after it guard where the files go: the
    // id becomes part of the file name, and the installed game must not be written into.
    if (Spt::resaveFolder.empty()) return;
    if (!Spt::IsPlainId(sprite->id)) {
        rt::trace("Re-save skipped: sprite id \"" + sprite->id + "\" is not a plain file name.");
        return;
    }
    if (insideInstall(Spt::resaveFolder)) {
        rt::trace("Re-save skipped: \"" + Spt::resaveFolder.string() + "\" lies inside the installed game.");
        return;
    }
    const std::string rel = "spt_data/_resave_" + sprite->id + ".spt";
    rt::trace("Save2( tempspt, \"" + rel + "\" );");
    // Link calls this once the sprite is already registered, so a failed write is logged and the
    // load still succeeds.
    try {
        Spt::Save2(sprite, Spt::resaveFolder / ("_resave_" + sprite->id + ".spt"));
    } catch (const std::exception& e) {
        rt::trace(std::string("Re-save failed: ") + e.what());
    }
}

}  // namespace

// The types nested in a sprite record must be known to the general reader and the writer by alias,
// so this runs before each decode and encode and is repeated freely. Spt itself is not in the
// list; the decoding routes that use the general reader add it.
void Spt::RegisterRequiredClasses() {
    AMF_util::RegisterClassAlias<SpriteLimb>();
    AMF_util::RegisterClassAlias<LimbPose>();
    AMF_util::RegisterClassAlias<Limb>();
    AMF_util::RegisterClassAlias<LimbPic>();
    AMF_util::RegisterClassAlias<LP>();
    AMF_util::RegisterClassAlias<LZ>();
    AMF_util::RegisterClassAlias<Frame>();
    AMF_util::RegisterClassAlias<rt::Matrix>();
    AMF_util::RegisterClassAlias<Action>();
    AMF_util::RegisterClassAlias<ActionGroup>();
    AMF_util::RegisterClassAlias<RenderedPic>();
    AMF_util::RegisterClassAlias<Body>();
    AMF_util::RegisterClassAlias<Attack>();
    AMF_util::RegisterClassAlias<Box>();
    AMF_util::RegisterClassAlias<Pt>();
    AMF_util::RegisterClassAlias<Piece>();
    AMF_util::RegisterClassAlias<Cad>();
    AMF_util::RegisterClassAlias<KeyTgr>();
    AMF_util::RegisterClassAlias<A_KeyTgr>();
}

// Tries the cheapest route first: a sprite already loaded, then one decoded ahead, then a current
// record decoded in place, and last a copy handed to LoadFromBytes. Every route but the first ends
// in Link, which makes the decoded data usable and registers it.
std::shared_ptr<Spt> Spt::LoadFromCompressedBytes(rt::ByteArray& bytes, const std::string& name) {
    if (auto cached = LoadedFiles::loaded(Global::spt, name)) return cached;
    // Started only after the cache test, because a cached sprite returns without reaching the
    // matching CountTimeEnd near the end of Link.
    Global::CountTimeStart(name);
    RegisterRequiredClasses();
    // A file the loader read ahead on a worker thread is only linked here.
    if (auto ahead = SptReadAhead::Take(name, bytes)) return Link(ahead->sprite, ahead->tag, name);
    // A current file's record is decoded where it was inflated: a copy of it at its size would be
    // as many fresh pages again, written once and read once. Any other payload takes the reader of
    // every generation, which accepts or reports it as it always has.
    const rt::ByteArray::Inflated inflated = DataFile::InflateInRoom(bytes);
    // The record is a view into inflated, which therefore has to stay alive until DecodeRecord has
    // returned.
    if (auto record = currentRecordIn(inflated.bytes())) {
        auto spt = DecodeRecord(*record);
        if (!spt) throw rt::DataError(kNoSprite);
        return Link(spt, "Spt", name);
    }
    rt::ByteArray payload(std::vector<std::uint8_t>(inflated.bytes().begin(), inflated.bytes().end()));
    return LoadFromBytes(payload, name);
}

std::shared_ptr<Spt> Spt::DecodeRecord(std::span<const std::uint8_t> record) {
    RegisterRequiredClasses();
    AMF_util::RegisterClassAlias<Spt>();
    // The files the game writes take the fast reader; it leaves any other record, and any damaged
    // one, to the general reader, which accepts or reports it as it always has.
    if (auto spt = rt::decodeRecordFast<Spt, PtWithName>(record)) return spt;
    // The result is null when the decoded value is not a sprite; both callers turn that null into
    // the "no sprite record" error.
    return AMF_util::AMFbytesToObject<Spt>(record).as<Spt>();
}

// Reads the two layouts SaveBytes writes: "Spt" is followed by a byte array that holds the encoded
// record, "SptO" by the record object itself. The sprite returned is not linked yet, so its frame
// links and its entries in the global tables come only with Link. The tag goes back to the caller
// because Link needs it to decide on a re-save.
std::shared_ptr<Spt> Spt::DecodeFromBytes(rt::ByteArray& bytes, std::string& tag) {
    tag = bytes.readUTF();
    if (tag != "Spt" && tag != "SptO") throw rt::DataError(kInvalidSprite);
    RegisterRequiredClasses();
    std::shared_ptr<Spt> spt;
    if (tag == "Spt") {
        // The record's own encoding, decoded where it lies in the payload.
        auto recordBytes = bytes.readByteArrayInPlace();
        // This call must not return, since the next line dereferences recordBytes.
        if (!recordBytes) rt::rejectDecoded(bytes.readObject(), kNoSprite);
        spt = DecodeRecord(*recordBytes);
    } else {
        AMF_util::RegisterClassAlias<Spt>();
        rt::Value record = bytes.readObject();
        spt = record.as<Spt>();
        if (!spt) rt::rejectDecoded(record, kNoSprite);
    }
    if (!spt) throw rt::DataError(kNoSprite);
    return spt;
}

std::shared_ptr<Spt> Spt::LoadFromBytes(rt::ByteArray& bytes, const std::string& name) {
    if (auto cached = LoadedFiles::loaded(Global::spt, name)) return cached;
    std::string tag;
    auto spt = DecodeFromBytes(bytes, tag);
    return Link(spt, tag, name);
}

// Turns a decoded sprite into a usable one, in place, and registers it. Names are resolved against
// the global tables as they stand now, so the reference sprite, global points and attacks must be
// loaded first; what is absent is warned about or left unlinked, and is not looked up again here.
// It is meant for one run per decoded sprite: with G::pic_r above 1.1 a second run would scale the
// draw entries twice.
std::shared_ptr<Spt> Spt::Link(const std::shared_ptr<Spt>& spt, const std::string& tag,
                               const std::string& name) {
    dbWarningShown = false;
    // Must come before the frame loop, where translateRefIndex looks up keys in this sprite's own
    // fh.
    spt->GenFH();
    spt->MatchSpriteLimb();

    // Null when the reference sprite is not registered yet; the frames then keep their stored rsi
    // and whatever limb data the file gave them.
    const std::shared_ptr<Spt> refSprite = [&]() -> std::shared_ptr<Spt> {
        auto it = Global::sptHash.find(spt->refSpt);
        return it == Global::sptHash.end() ? nullptr : it->second;
    }();
    const std::int32_t frameCount = static_cast<std::int32_t>(spt->frame.size());
    // A file may hold a pose once for several frames: each of them takes the matrix it stored.
    std::unordered_map<const LimbPose*, std::shared_ptr<rt::Matrix>> movedMatrix;

    for (std::int32_t i = 0; i < frameCount; ++i) {
        Frame* f = spt->frame[static_cast<std::size_t>(i)].get();
        if (!f) continue;
        bool borrowed = false;

        // Reference key: the frame's drawing may come from a frame of the reference sprite.
        if (f->rsi != -1 && !f->rsn.empty() && refSprite) {
            // The key decides, not the stored number, because frames of the reference sprite may
            // have moved since the file was written. If the key is gone, rsi and rsn are both
            // reset, so the next test fails and the frame stays with its own limb data.
            auto it = refSprite->fh.find(f->rsn);
            if (it == refSprite->fh.end()) {
                f->rsi = -1;
                f->rsn.clear();
            } else {
                f->rsi = it->second;
            }
        }
        if (f->rsi != -1 && !f->rsn.empty() && refSprite) {
            if (const Frame* rf = frameAt(*refSprite, f->rsi)) {
                borrowLimbData(*f, *rf);
                borrowed = true;
                // The lender's indices count frames of the reference sprite and would point at
                // unrelated frames here, so they are translated by key.
                f->refIndex = translateRefIndex(*spt, *refSprite, rf->refIndex);
                f->refIndex_2 = translateRefIndex(*spt, *refSprite, rf->refIndex_2);
            }
        }

        // Placement matrices move from the poses into the frame.
        if (!f->lmat) {
            // lmat runs parallel to limbPose, with one entry for each pose and null for an empty
            // slot, so that one index serves both lists. An lmat that came with the file is kept
            // as it is.
            f->lmat.emplace();
            for (const auto& pose : f->limbPose) {
                if (!pose) {
                    f->lmat->push_back(nullptr);
                } else if (pose->matrix || borrowed) {
                    // Recorded before the move below empties the pose. If frames 3 and 8 hold the
                    // same pose, frame 3 takes the matrix and leaves null behind; frame 8 then
                    // finds it in movedMatrix and shares it.
                    if (!borrowed) movedMatrix.emplace(pose.get(), pose->matrix);
                    f->lmat->push_back(std::move(pose->matrix));
                    pose->matrix = nullptr;
                } else {
                    auto moved = movedMatrix.find(pose.get());
                    f->lmat->push_back(moved == movedMatrix.end() ? nullptr : moved->second);
                }
            }
        }

        // Links to the frames whose drawing this one reuses; frame 0 is never a target.
        if (f->refIndex >= 1 && f->refIndex < frameCount) f->ref = frameAt(*spt, f->refIndex);
        if (f->refIndex_2 >= 1 && f->refIndex_2 < frameCount) f->ref_2 = frameAt(*spt, f->refIndex_2);
        // A split frame that borrows its lower picture lists upper-body limbs only in upLimbs.
        if (f->ULseparate && f->ref_2 && f->ref_2->ULseparate)
            std::erase_if(f->upLimbs, [](std::int32_t t) { return !Limb::LimbIsUpperBody(t); });

        // Points take the attributes of the global points they name.
        CheckCopyRefPt(f->cat.get());
        CheckCopyRefPt(f->ite.get());
        if (f->cre)
            for (const auto& p : *f->cre) CheckCopyRefPt(p.get());
        // Only points with an index but no name are handled, after CheckCopyRefPt has run. Giving
        // them the name now lets a later load find the point by name even if the global list has
        // been renumbered.
        for (Pt* p : {f->cat.get(), f->ite.get()}) {
            if (!p || p->refName || p->ref == -1) continue;
            if (p->ref < 0 || static_cast<std::size_t>(p->ref) >= Global::pt.size() ||
                !Global::pt[static_cast<std::size_t>(p->ref)]) {
                rt::trace("Warning - " + spt->name + ": frame " + str(i) + " names global point " +
                          str(p->ref) + ", which does not exist.");
                continue;
            }
            p->refName = Global::pt[static_cast<std::size_t>(p->ref)]->name;
        }

        // Attack boxes find their attacks by name.
        for (const auto& box : f->attack) {
            if (!box) continue;
            // A stored box->ref is overwritten in either case: the name decides, and a missing or
            // unknown name gives -1.
            auto it = box->refName ? Global::attackHash.find(*box->refName) : Global::attackHash.end();
            if (it == Global::attackHash.end()) {
                rt::trace("Warning! attackHash of " + box->refName.value_or("null") + " in " + str(f->index) +
                          " of " + spt->name + " not found!");
                box->ref = -1;
            } else {
                box->ref = it->second;
            }
        }

        // Made only for a warning: a sprite has a few thousand frames and seldom a warning.
        auto warn = [&] { return "Warning - " + spt->name; };
        if (f->cat && f->cat->vx != 0 && f->cat->ref == -1)
            rt::trace(warn() + ": Cat of frame " + str(i) + " has non-zero vx and not using ref.");
        // Reported once a sprite through dbWarningShown, which is reset at the top of Link; the
        // other warnings here appear for each frame concerned.
        if (f->dbx1 == 0 && !dbWarningShown) {
            rt::trace(warn() + ": has at least 1 frame (" + str(i) +
                      ") without drawing bounding box.  Please click 'Crop' at action page of sprite editor "
                      "for it.");
            dbWarningShown = true;
        }
        // A frame that reuses another's drawing needs no crop box of its own, so this test has to
        // follow the setting of ref and ref_2 above.
        if (f->cx1 == -1 && !f->ref)
            rt::trace(warn() + ": has a frame (" + str(i) + ") without Crop area measured (upper).");
        if (f->cx1_2 == -1 && f->ULseparate && !f->ref_2)
            rt::trace(warn() + ": has a frame (" + str(i) + ") without Crop area measured (lower).");
    }

    // Pictures drawn at a higher resolution than the files assume are scaled down first.
    // A draw entry held by several lists (a file stores a repeated one once) is scaled once.
    if (G::pic_r > 1.1 && spt->id != "global" && spt->id != "item") {
        std::unordered_map<const LZ*, std::shared_ptr<LZ>> scaled;
        for (const auto& f : spt->frame) {
            if (!f) continue;
            for (auto* list : {&f->uz, &f->lz}) {
                if (!*list) continue;
                for (std::size_t k = 0; k < (*list)->size(); ++k) {
                    const LZ* z = (**list)[k].get();
                    if (!z || !z->m) continue;
                    auto& to = scaled[z];
                    if (!to) {
                        // A copy is scaled instead of the entry itself, and scaled maps the old
                        // entry to that copy. Other lists with the same entry then get the same
                        // copy, and none is scaled twice.
                        to = std::make_shared<LZ>(*z);
                        // Starting from Mrx and appending the limb's matrix applies the scaling to
                        // the picture first and the placement second. The other order would scale
                        // the limb's offset as well.
                        to->m = std::make_shared<rt::Matrix>(Mrx);
                        to->m->concat(*z->m);
                    }
                    (*list)->set(k, to);
                }
            }
        }
    }

    RestoreFrameInActons(*spt);
    RestoreActionsInActonGroups(*spt);

    if (spt->type == ITEM) {
        for (std::size_t g = 0; g < spt->actionGroup.size(); ++g) {
            ActionGroup* ag = spt->actionGroup[g].get();
            if (!ag) continue;
            // No name and an unknown name both give 0, unlike the attack boxes above, which get
            // -1; only the unknown name is logged.
            auto resolve = [&](const std::string& atkName) -> std::int32_t {
                if (atkName.empty()) return 0;
                auto it = Global::attackHash.find(atkName);
                if (it != Global::attackHash.end()) return it->second;
                rt::trace("Warning! attackHash of " + atkName + " not found! (action group[" +
                          std::to_string(g) + "]");
                return 0;
            };
            ag->ite_atk1 = resolve(ag->ite_atkName1);
            ag->ite_atk2 = resolve(ag->ite_atkName2);
            for (const auto& piece : ag->piece) {
                if (!piece) continue;
                const Action* a = nullptr;
                // piece->i counts actions of the global sprite, so that sprite must be loaded
                // before any item sprite. The piece then takes the frame index of that action;
                // otherwise fi stays as it was and one of two warnings tells whether the global
                // sprite or the action was absent.
                if (globalSpt && piece->i >= 0 &&
                    static_cast<std::size_t>(piece->i) < globalSpt->action.size())
                    a = globalSpt->action[static_cast<std::size_t>(piece->i)].get();
                if (a) {
                    piece->fi = a->frameIndex;
                } else if (!globalSpt) {
                    rt::trace("Warning! " + spt->name + " piece.i=" + str(piece->i) +
                              " read before the global spt; piece frame left as it was.");
                } else {
                    rt::trace("Warning! global spt piece action index out of range " + spt->name +
                              " piece.i=" + str(piece->i) + "!");
                }
            }
        }
    }

    // Zero means the file gave no rate, so it is derived from the run speed: 24 gives 24 * 24 /
    // 576 = 1. The limits apply to derived and stored rates alike: a speed of 48 gives 4, cut to
    // 1.1, and a speed of 12 ends at 0.9.
    if (spt->st_rate == 0) spt->st_rate = spt->runSpeedX * spt->runSpeedX / 576;
    if (spt->st_rate > 1.1) spt->st_rate = 1.1;
    if (spt->st_rate < 0.9) spt->st_rate = 0.9;

    spt->all_limb_loaded.clear();

    // Registered only after all linking, so an exception above leaves no half-linked sprite in the
    // tables. A later sprite with the same id replaces the entry in sptHash, while globalSpt and
    // itemSpt keep the first one they were given.
    Global::spt[name] = spt;
    Global::sptHash[spt->id] = spt;
    if (!globalSpt && spt->id == "global") globalSpt = spt;
    if (!itemSpt && spt->id == "item") itemSpt = spt;
    if (auto it = Global::spt_is_being_loaded.find(spt->id);
        it != Global::spt_is_being_loaded.end() && it->second)
        it->second = false;

    Global::CountTimeEnd(name);
    spt->lmed = true;

    // Comes last because Save2 takes the sprite's state apart while it writes and enters the
    // sprite in the global tables again under the new paths.
    if (tag == "Spt" && G::run_on_Mac) desktopResave(spt);
    return spt;
}

// The name wins over the index: with ref 5 and a name that ptHash maps to 9, ref becomes 9 and the
// attributes come from point 9. An unknown name is logged and the old index is still used. A ref
// of -1 leaves the point untouched, even if it has a name.
void Spt::CheckCopyRefPt(Pt* point) {
    if (!point) return;
    if (point->refName && point->ref != -1) {
        auto it = Global::ptHash.find(*point->refName);
        if (it == Global::ptHash.end())
            rt::trace("warning, ptHash of " + *point->refName + " not found!!!");
        else
            point->ref = it->second;
    }
    if (point->ref >= 0 && static_cast<std::size_t>(point->ref) < Global::pt.size() &&
        Global::pt[static_cast<std::size_t>(point->ref)])
        Pt::CopyRefAttributes(*point, *Global::pt[static_cast<std::size_t>(point->ref)]);
}

void Spt::ClearFrameInActons(Spt& spt) {
    for (const auto& a : spt.action)
        if (a) a->frame = nullptr;
}

// Rebuilds the pointers from frameIndex, which ClearFrameInActons leaves alone; an index outside
// the sprite gives null.
void Spt::RestoreFrameInActons(Spt& spt) {
    for (const auto& a : spt.action)
        if (a) a->frame = frameAt(spt, a->frameIndex);
}

// Replaces pointers by indices so that a file does not carry each action again through its groups.
// The index written is the action's own index field, and RestoreActionsInActonGroups reads it as a
// position in spt.action, so the two must agree for the round trip to work.
void Spt::ClearActionsInActionGroups(Spt& spt) {
    for (const auto& g : spt.actionGroup) {
        if (!g) continue;
        if (g->action.size() < 4) g->action.resize(4);
        if (g->actionIndex.size() < 4) g->actionIndex.resize(4);
        for (std::size_t t = 0; t < 4; ++t) {
            auto& actions = g->action[t];
            auto& indices = g->actionIndex[t];
            // The index list only grows. Entries beyond the actions list keep their stored values,
            // and an empty action slot becomes -1, which turns into null again on restore.
            if (indices.size() < actions.size()) indices.resize(actions.size(), -1);
            for (std::size_t k = 0; k < actions.size(); ++k) {
                indices[k] = actions[k] ? actions[k]->index : -1;
                actions[k] = nullptr;
            }
        }
    }
}

// The inverse of ClearActionsInActionGroups, also used after loading. Each group is brought to at
// least four lists, as the loop below indexes all four without a test.
void Spt::RestoreActionsInActonGroups(Spt& spt) {
    for (const auto& g : spt.actionGroup) {
        if (!g) continue;
        if (g->action.size() < 4) g->action.resize(4);
        if (g->actionIndex.size() < 4) g->actionIndex.resize(4);
        for (std::size_t t = 0; t < 4; ++t) {
            const auto& indices = g->actionIndex[t];
            auto& actions = g->action[t];
            if (actions.size() < indices.size()) actions.resize(indices.size(), nullptr);
            for (std::size_t k = 0; k < indices.size(); ++k) {
                const std::int32_t idx = indices[k];
                actions[k] = idx >= 0 && static_cast<std::size_t>(idx) < spt.action.size()
                                 ? spt.action[static_cast<std::size_t>(idx)].get()
                                 : nullptr;
            }
        }
    }
}

// Encodes the sprite by stripping it in place, writing it and putting the stripped parts back.
// Until restore has run the sprite lacks its links and lookup tables, so nothing else may use it
// meanwhile.
rt::ByteArray Spt::SaveBytes(const std::shared_ptr<Spt>& spt, bool older) {
    SavingFlag saving;
    spt->ResetFrameIndex();
    RegisterRequiredClasses();

    rt::ByteArray payload;
    payload.writeUTF(older ? "SptO" : "Spt");

    // Run-time state is put aside so the file carries none of it; it comes back afterwards.
    auto renderedPic = std::move(spt->renderedPic);
    auto renderedPic_2 = std::move(spt->renderedPic_2);
    auto fh = std::move(spt->fh);
    auto fn = std::move(spt->fn);
    // The explicit empty values are needed because a moved-from container has no guaranteed
    // content. renderedPicH and renderedPic_2H are emptied without being kept, so they are still
    // empty after the save.
    spt->renderedPic = {};
    spt->renderedPic_2 = {};
    spt->renderedPicH = {};
    spt->renderedPic_2H = {};
    spt->fh = {};
    spt->fn = {};
    struct LimbLinks {
        std::shared_ptr<Limb> limb;
        std::map<std::string, std::shared_ptr<Limb>> limbs;
    };
    std::vector<LimbLinks> limbLinks;
    for (const auto& sl : spt->spriteLimb) {
        // Empty slots get an entry too, so that position i in limbLinks matches position i in
        // spriteLimb when restore walks both.
        limbLinks.push_back(sl ? LimbLinks{sl->limb, sl->limbs} : LimbLinks{});
        if (!sl) continue;
        sl->limb = nullptr;
        sl->limbs.clear();
    }
    struct FrameLinks {
        Frame* ref = nullptr;
        Frame* ref_2 = nullptr;
        rt::SlotList<LimbPose> limbPose;
        std::vector<std::int32_t> upLimbs, lowLimbs;
    };
    std::vector<FrameLinks> frameLinks;
    for (const auto& f : spt->frame) {
        frameLinks.push_back({});
        if (!f) continue;
        FrameLinks& keep = frameLinks.back();
        f->rendered.clear();
        keep.ref = f->ref;
        keep.ref_2 = f->ref_2;
        f->ref = nullptr;
        f->ref_2 = nullptr;
        // restore repeats this same test to know which frames to refill, so rsi must not change in
        // between.
        if (f->rsi != -1) {
            // Borrowed limb data belongs to the reference sprite and is not stored twice.
            keep.limbPose = std::move(f->limbPose);
            keep.upLimbs = std::move(f->upLimbs);
            keep.lowLimbs = std::move(f->lowLimbs);
            f->limbPose.clear();
            f->upLimbs.clear();
            f->lowLimbs.clear();
        }
    }
    Spt::ClearActionsInActionGroups(*spt);
    Spt::ClearFrameInActons(*spt);

    // Runs once on either path, since it moves the kept values out. The action pointers are not
    // kept at all but rebuilt from the indices.
    auto restore = [&] {
        for (std::size_t i = 0; i < spt->frame.size(); ++i) {
            const auto& f = spt->frame[i];
            if (!f) continue;
            FrameLinks& keep = frameLinks[i];
            f->ref = keep.ref;
            f->ref_2 = keep.ref_2;
            if (f->rsi != -1) {
                f->limbPose = std::move(keep.limbPose);
                f->upLimbs = std::move(keep.upLimbs);
                f->lowLimbs = std::move(keep.lowLimbs);
            }
        }
        for (std::size_t i = 0; i < spt->spriteLimb.size(); ++i) {
            if (!spt->spriteLimb[i]) continue;
            spt->spriteLimb[i]->limb = limbLinks[i].limb;
            spt->spriteLimb[i]->limbs = limbLinks[i].limbs;
        }
        Spt::RestoreFrameInActons(*spt);
        Spt::RestoreActionsInActonGroups(*spt);
        spt->renderedPic = std::move(renderedPic);
        spt->renderedPic_2 = std::move(renderedPic_2);
        spt->fh = std::move(fh);
        spt->fn = std::move(fn);
    };
    try {
        if (older)
            payload.writeObject(rt::Value::record(spt));
        else
            payload.writeObject(rt::Value(AMF_util::ObjectToAMFbytes(spt)));
    } catch (...) {
        restore();
        throw;
    }
    // Done before wrapping, so the sprite is whole again whatever happens to the file data.
    restore();
    return DataFile::Wrap(std::move(payload));
}

namespace {

void saveSprite(const std::shared_ptr<Spt>& spt, const std::filesystem::path& file, bool older) {
    // The encoding is finished before WriteFile is entered, so a failure there leaves the existing
    // file untouched. The tables change only after the write has succeeded.
    DataFile::WriteFile(file, Spt::SaveBytes(spt, older));
    Global::spt[file.string()] = spt;
    Global::sptHash[spt->id] = spt;
}

}  // namespace

void Spt::Save(const std::shared_ptr<Spt>& spt, const std::filesystem::path& file) {
    saveSprite(spt, file, false);
}

void Spt::SaveO(const std::shared_ptr<Spt>& spt, const std::filesystem::path& file) {
    saveSprite(spt, file, true);
}

// Writes three files: for a.spt these are a.spt with everything, a.spt0 in the current layout
// without poses and limb lists, and a.spt0's counterpart a.spto in the older layout, equally
// reduced. Each write also enters the sprite in Global::spt under that file's path.
void Spt::Save2(const std::shared_ptr<Spt>& spt, const std::filesystem::path& path) {
    Save(spt, path);
    struct Poses {
        rt::SlotList<LimbPose> limbPose;
        std::vector<std::int32_t> upLimbs, lowLimbs;
    };
    std::vector<Poses> kept;
    for (const auto& f : spt->frame) {
        kept.push_back({});
        if (!f) continue;
        // For frames with borrowed limb data, SaveBytes sets aside and puts back the lists already
        // emptied here, so the real ones stay in kept until restore returns them.
        kept.back() = {std::move(f->limbPose), std::move(f->upLimbs), std::move(f->lowLimbs)};
        f->limbPose.clear();
        f->upLimbs.clear();
        f->lowLimbs.clear();
    }
    auto restore = [&] {
        for (std::size_t i = 0; i < spt->frame.size(); ++i) {
            if (!spt->frame[i]) continue;
            spt->frame[i]->limbPose = std::move(kept[i].limbPose);
            spt->frame[i]->upLimbs = std::move(kept[i].upLimbs);
            spt->frame[i]->lowLimbs = std::move(kept[i].lowLimbs);
        }
    };
    try {
        std::filesystem::path p0 = path;
        p0 += "0";
        std::filesystem::path po = path;
        po += "o";
        Save(spt, p0);
        SaveO(spt, po);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

}  // namespace Data
