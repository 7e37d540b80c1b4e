#pragma once
// The sprite: everything one kind of battle object has in common (a hero or soldier, a mount, a set
// of items, effects or scene pictures), read once from its sprite file and shared by every object of
// that kind. It holds the animation records, the per-kind attributes objects copy at set-up, the
// frame-key tables and the caches of rendered frame pictures.
//
// Sources: Spt.cpp (model, static tables), Spt_file.cpp (reader and writers), Spt_keys.cpp (frame
// keys, limb binding, key-command case, action search), Spt_load.cpp (loader slots).
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/Cad.h"
#include "Data/Frame.h"
#include "Data/KeyTgr.h"
#include "Data/LimbLink.h"
#include "Data/RenderedPic.h"
#include "Data/SpriteLimb.h"
#include "rt/geom/Matrix.h"
#include "rt/system/Event.h"
#include "rt/value/ByteArray.h"
#include "rt/value/Value.h"

namespace rt {
class BitmapData;
}

namespace Data {

class Spt {
  public:
    static constexpr const char* kAlias = "Data.Spt";

    // Kinds of sprite; the same numbers are the kinds of the objects made from them.
    static constexpr std::int32_t HUMAN = 1;
    static constexpr std::int32_t OBJBG = 2;
    static constexpr std::int32_t EFFECT = 101;
    static constexpr std::int32_t ITEM = 201;
    static constexpr std::int32_t HORSE = 401;

    // Every limb picture is drawn with smoothing.
    static constexpr bool smoothing = true;
    static constexpr bool renderSmoothing = true;

    // Rendered-picture cache: appearance key -> frame-indexed pictures (null where not rendered).
    using RenderedPicTable = std::unordered_map<std::string, std::vector<std::shared_ptr<RenderedPic>>>;

    std::int32_t RQ = 500;
    double HQ = 0.4;
    double HGQ = 0.4;
    double STQ = 0.5;
    std::int32_t meleeDx = 230;
    std::int32_t meleeDz = 60;
    std::vector<std::string> lmiFiles;
    std::int32_t type = HUMAN;
    std::string name = "NoName";
    std::string id = "NoID";
    std::string refSpt = "model0";
    std::int32_t mHp = 500;
    std::int32_t mMp = 500;
    std::int32_t mSt = 500;
    double rHp = 1;
    double rMp = 1;
    double rSt = 1;
    std::int32_t attack = 50;
    std::int32_t defense = 50;
    std::int32_t wisdom = 50;
    std::int32_t leadership = 50;
    double weight = 1;
    std::int32_t brk0 = 0;
    std::int32_t defBodyW = 110;
    std::int32_t defBodyH = 240;
    std::int32_t defBodyT = 60;
    std::int32_t sfxHurt = -1;
    double shadowR = 1;
    std::int32_t guardSfx = 1;
    bool hasPollHp = false;
    bool teamApp = false;
    bool isSoldier = false;
    bool walkGrab = false;
    std::int32_t soldierNumber = 1;
    std::int32_t soldierReserved = 1;
    std::int32_t soldierQ = 4;
    double walkSpeedX = 16;
    double runSpeedX = 24;
    double jumpSpeedY = -59;
    double jumpSpeedX = 28;
    double dashSpeedY = -46;
    double dashSpeedX = 60;
    double airDashSpeedX = 60;
    double st_rate = 0;
    bool hasHorse = false;
    std::string horseApp = "0";
    std::string cropApp = "0";
    double gravityRate = 1;
    std::vector<std::shared_ptr<ActionGroup>> actionGroup;
    std::vector<std::shared_ptr<Action>> action;
    std::vector<std::shared_ptr<Frame>> frame;
    std::uint32_t auraColor = 16777215;
    double boxScale = 1;
    std::vector<std::shared_ptr<SpriteLimb>> spriteLimb;
    RenderedPicTable renderedPic;     // whole frames and upper halves
    RenderedPicTable renderedPic_2;   // lower halves
    RenderedPicTable renderedPicH;    // half-size copies of renderedPic
    RenderedPicTable renderedPic_2H;  // half-size copies of renderedPic_2
    std::vector<std::shared_ptr<Cad>> cad;
    std::vector<std::shared_ptr<KeyTgr>> keyTgr;
    std::unordered_map<std::string, std::int32_t> fh;  // frame key -> frame index (GenFH)
    std::vector<std::string> fn;                       // frame index -> frame key (GenFH)
    std::vector<rt::Value> hire_id;
    std::vector<rt::Value> hire_max;
    std::vector<rt::Value> hire_price;
    std::vector<rt::Value> hire_h;
    // Appearance keys under which every limb picture of the sprite is decoded.
    std::unordered_set<std::string> all_limb_loaded;
    bool lmed = false;  // key commands are in the file form (set by the reader, cleared by ULM)

    template <class V>
    void visit(V& v) {
        v("RQ", RQ);
        v("HQ", HQ);
        v("HGQ", HGQ);
        v("STQ", STQ);
        v("meleeDx", meleeDx);
        v("meleeDz", meleeDz);
        v("lmiFiles", lmiFiles);
        v("type", type);
        v("name", name);
        v("id", id);
        v("refSpt", refSpt);
        v("mHp", mHp);
        v("mMp", mMp);
        v("mSt", mSt);
        v("rHp", rHp);
        v("rMp", rMp);
        v("rSt", rSt);
        v("attack", attack);
        v("defense", defense);
        v("wisdom", wisdom);
        v("leadership", leadership);
        v("weight", weight);
        v("brk0", brk0);
        v("defBodyW", defBodyW);
        v("defBodyH", defBodyH);
        v("defBodyT", defBodyT);
        v("sfxHurt", sfxHurt);
        v("shadowR", shadowR);
        v("guardSfx", guardSfx);
        v("hasPollHp", hasPollHp);
        v("teamApp", teamApp);
        v("isSoldier", isSoldier);
        v("walkGrab", walkGrab);
        v("soldierNumber", soldierNumber);
        v("soldierReserved", soldierReserved);
        v("soldierQ", soldierQ);
        v("walkSpeedX", walkSpeedX);
        v("runSpeedX", runSpeedX);
        v("jumpSpeedY", jumpSpeedY);
        v("jumpSpeedX", jumpSpeedX);
        v("dashSpeedY", dashSpeedY);
        v("dashSpeedX", dashSpeedX);
        v("airDashSpeedX", airDashSpeedX);
        v("st_rate", st_rate);
        v("hasHorse", hasHorse);
        v("horseApp", horseApp);
        v("cropApp", cropApp);
        v("gravityRate", gravityRate);
        v("actionGroup", actionGroup);
        v("action", action);
        v("frame", frame);
        v("auraColor", auraColor);
        v("boxScale", boxScale);
        v("spriteLimb", spriteLimb);
        // Caches and frame-key tables are run-time state: files carry empty arrays and nulls.
        v.accessor("renderedPic", [] { return rt::Value::newArray(); });
        v.accessor("renderedPic_2", [] { return rt::Value::newArray(); });
        v.accessor("renderedPicH", [] { return rt::Value::newArray(); });
        v.accessor("renderedPic_2H", [] { return rt::Value::newArray(); });
        v("cad", cad);
        v("keyTgr", keyTgr);
        v.accessor("fh", [] { return rt::Value::null(); });
        v.accessor("fn", [] { return rt::Value::null(); });
        v("hire_id", hire_id);
        v("hire_max", hire_max);
        v("hire_price", hire_price);
        v("hire_h", hire_h);
        v.accessor("all_limb_loaded", [] { return rt::Value::newArray(); });
        v("lmed", lmed);
    }

    // ---- Frame keys and limb binding (Spt_keys.cpp) ---------------------------------------------
    void AddLmiFile(const std::string& name);
    void RemoveLmiFile(const std::string& name);
    void MatchSpriteLimb();
    void GenFH();
    void ResetFrameIndex();

    // ---- Key-command case, cache release, action search (Spt_keys.cpp) ----------------------------
    void ULM();
    void LM();
    static void ULMall();
    static void LMall();
    void ClearBitmapCache();
    bool SearchNativeAction(std::int32_t agi, const std::string& name);
    bool SearchCustomAction(std::int32_t agi, const std::string& name);

    // ---- Skeleton tables (Spt.cpp) --------------------------------------------------------------
    static void InitStaticData();
    // Sparse by sprite type: HUMAN, EFFECT, ITEM and HORSE have rows; other types read as empty.
    static std::map<std::int32_t, std::vector<LimbLink>> limbLinkage;
    static std::map<std::int32_t, std::vector<std::int32_t>> defaultLimbOrder;
    static std::map<std::int32_t, std::vector<std::int32_t>> defaultLimbPic;

    // ---- Sprite file (Spt_file.cpp) -------------------------------------------------------------
    // True for an id that can name a sprite file: 1 to 64 letters, digits, '_' or '-' (Spt.cpp).
    // Ids from outside (arguments, data) are checked with it before they become part of a path.
    static bool IsPlainId(const std::string& id);
    static void RegisterRequiredClasses();
    static std::shared_ptr<Spt> LoadFromCompressedBytes(rt::ByteArray& bytes, const std::string& name);
    static std::shared_ptr<Spt> LoadFromBytes(rt::ByteArray& bytes, const std::string& name);
    // The sprite record of inflated sprite file bytes, decoded but not yet linked to the game's
    // tables (no global state is read or written: safe on a worker thread); tag is the file's
    // generation ("Spt" or "SptO"). Throws rt::DataError as LoadFromBytes does.
    static std::shared_ptr<Spt> DecodeFromBytes(rt::ByteArray& bytes, std::string& tag);
    // The sprite of the AMF3 encoding of one sprite record (a file's "Spt" payload), or null when
    // it holds another value. Throws rt::DataError for a damaged record. Registers its classes
    // first, as RegisterRequiredClasses does.
    static std::shared_ptr<Spt> DecodeRecord(std::span<const std::uint8_t> record);
    // Links a decoded sprite to the game's tables and registers it under name (main thread).
    static std::shared_ptr<Spt> Link(const std::shared_ptr<Spt>& spt, const std::string& tag,
                                     const std::string& name);
    static void CheckCopyRefPt(Pt* point);
    static void ClearFrameInActons(Spt& spt);
    static void RestoreFrameInActons(Spt& spt);
    static void ClearActionsInActionGroups(Spt& spt);
    static void RestoreActionsInActonGroups(Spt& spt);
    // The stored bytes of a sprite file of the current ("Spt") or older ("SptO") generation.
    static rt::ByteArray SaveBytes(const std::shared_ptr<Spt>& spt, bool older = false);
    // Writers. Each throws rt::DataError when the file cannot be written; Global::nowSaving is
    // false again afterwards in every case.
    static void Save(const std::shared_ptr<Spt>& spt, const std::filesystem::path& file);
    static void SaveO(const std::shared_ptr<Spt>& spt, const std::filesystem::path& file);
    // Writes path (current generation), path + "0" (without limb poses) and path + "o" (older
    // generation without limb poses).
    static void Save2(const std::shared_ptr<Spt>& spt, const std::filesystem::path& path);
    // Desktop re-save: when G::run_on_Mac is set and this folder is not empty, every sprite read
    // from a current-generation file is written back into it. Empty (no re-save) by default.
    static std::filesystem::path resaveFolder;

    // ---- Loader slots (Spt_load.cpp) --------------------------------------------------------------
    static constexpr int kLoaderSlots = 5;
    // The file in flight on each slot 1..5, or none while the slot is free (index 0 unused).
    static std::array<std::optional<std::string>, kLoaderSlots + 1> loadingURLs;
    static std::optional<std::string>& loadingURL(int slot) { return loadingURLs.at(slot); }
    static void LoadFromURL(int slot, const std::string& name);
    static void LoadFromURL1(const std::string& name) { LoadFromURL(1, name); }
    static void LoadFromURL2(const std::string& name) { LoadFromURL(2, name); }
    static void LoadFromURL3(const std::string& name) { LoadFromURL(3, name); }
    static void LoadFromURL4(const std::string& name) { LoadFromURL(4, name); }
    static void LoadFromURL5(const std::string& name) { LoadFromURL(5, name); }
    static void SetLoadTime(const std::string& name);
    static void CountFileError(const std::string& name);
    static void LoadCompleteHandler(int slot, rt::Event& event);
    static void ProgressHandler(int slot, rt::Event& event);
    static void ioErrorHandler(int slot, rt::Event& event);
    static void securityErrorHandler(int slot, rt::Event& event);

    // ---- Rendering (Spt_pose.cpp, Spt_compose.cpp, Spt_render.cpp, Spt_render0.cpp, Spt_direct.cpp,
    //      Spt_frame.cpp) ----------------------------------------------------------------------------
    // Limb poses. None of these needs a display: content tools call them to fill a frame's
    // placement matrices, joints, foot height, boxes, snapshots (lp1, lp3) and draw lists (uz, lz).
    void CalculatePoses(std::int32_t fi, std::int32_t x, std::int32_t y);
    void SetLimbPose(Frame& f, std::int32_t x, std::int32_t y, std::int32_t slot, std::int32_t joint);
    void SetRelatedLimbPosesToTheSameScale_Rotation_And_LimbPicIndex_And_Order(std::int32_t fi);
    void SetLimbPosesToTheSameScale_Rotation_And_Dxy(std::int32_t fi, std::int32_t dst, std::int32_t src);
    void SetLimbPosesToTheSameScale_Rotation_And_LimbPicIndex(std::int32_t fi, std::int32_t dst,
                                                              std::int32_t src);
    void SetSpriteLimbsToTheSameScale(std::int32_t dst, std::int32_t src);
    void SetRelatedSpriteLimbsToTheSameScale();
    void SetLimbPosesOrderOneOver(std::int32_t fi, std::int32_t a, std::int32_t b);
    void OnChangeUIseparate(std::int32_t fi);
    static std::int32_t footLimb;
    static std::int32_t footJ;

    // A box of drawn pixels (alpha above 20), inclusive corners; all 0 when nothing is drawn.
    struct CropBox {
        std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    // Scans a composition bitmap for its drawn pixels.
    static CropBox MeasureDrawnBox(const rt::BitmapData& bmp);
    // Authoring, headless: composes one half of frame fi (upper: whole or upper half) at its
    // uncropped place from the pictures already attached to the limb pictures (LimbPic::bitmap),
    // stores the measured box in the frame and recomputes the frame's poses at (500, 400).
    // Frames with ref (ref_2) set are skipped for that half. Returns the stored box.
    CropBox MeasureFrameCrop(std::int32_t fi, bool upper);

    // Composes a frame onto a C::rfW x C::rfH canvas (editing view); true while nothing was composed.
    bool RenderFrameOnBitmap(const std::string& app, rt::BitmapData& target, std::int32_t frameIndex,
                             bool showMarks, std::int32_t blinkPhase, std::int32_t markedLimb,
                             bool upper = true, std::int32_t markedJoint = -1);
    // Renders one half of frame fi under appearance key app into the rendered-picture cache;
    // true while nothing could be stored yet (no frame, or a limb picture it shows still missing):
    // a frame is never cached without one of its limbs.
    bool RenderFrame(const std::string& app, std::int32_t fi, bool upper, double scale);
    // RenderFrame for a half whose crop box is not measured yet: measures and stores it too.
    bool RenderFrame0(const std::string& app, std::int32_t fi, bool upper, double scale);
    // Direct drawing: a cache record holding only the root position, and the limbs shown through
    // the pooled display bitmaps G::bm (a limb whose picture is missing is left out this time).
    bool RenderFrameRootXYonly(const std::string& app, std::int32_t fi, bool upper, double scale);
    bool DrawCombinedFrame(const std::string& app, std::int32_t fi, bool upper, double scale,
                           const rt::Matrix& matrix, const std::optional<std::string>& blend = std::nullopt);

    // A whole frame at composition size (scale 1): the cached halves of a split frame (or of the
    // frames it borrows them from) joined at the root point, mirrored about it when asked
    // (Spt_frame.cpp). rootX, rootY: the root point in the picture, which may lie outside it.
    struct FramePicture {
        std::shared_ptr<rt::BitmapData> bitmap;
        double rootX = 0, rootY = 0;
    };
    // Empty while the frame cannot be drawn yet (no frame at fi, or limb pictures still missing).
    std::optional<FramePicture> ComposeFrame(const std::string& app, std::int32_t fi, bool mirror);
    // The frame index whose drawing frame fi shows for a half: fi itself, or the frame it borrows
    // that half from (ref, ref_2).
    std::int32_t DrawingFrameIndex(std::int32_t fi, bool upper) const;

    // Shared by the renderers. The limb a slot shows under appearance key app, as the slot holds
    // it (a reference: the renderers ask for it for every limb of every frame, and a copy of the
    // pointer would count it up and down each time).
    static const std::shared_ptr<Limb>& LimbFor(const SpriteLimb& sl, const std::string& app);
    // The limb picture a draw-list entry shows under app, owned by the sprite's limb records; null
    // when its slot, limb or picture is missing (such entries are skipped).
    LimbPic* DrawnPicture(const LZ& z, const std::string& app) const;
    // True for a picture the sprite waits for until it is decoded: one that is not disabled and
    // carries or shares picture bytes. Other pictures without a bitmap are skipped when drawing.
    static bool PictureAwaited(const LimbPic& pic);
    // Residency pass: attaches decoded pictures; true while some picture of the key is not decoded.
    // With namedSlotsWait, a slot naming a limb that is not bound yet also counts as pending.
    bool LimbPicturesPending(const std::string& app, bool namedSlotsWait);
    // Attaches the picture decoded into Global::bitmapData when the picture has none yet; true when
    // it has one afterwards. A missing picture is marked for reduced decoding on screens that
    // reduce pictures (not for the shared global and item sprites).
    bool AttachPicture(LimbPic& pic);
    // The cache record of frame fi and half under app, made (with its tables) when missing.
    RenderedPic& RenderedPicRecord(const std::string& app, std::int32_t fi, bool upper);
    // ---- end of rendering ------------------------------------------------------------------------

    // ---- Class-level state ------------------------------------------------------------------------
    static rt::Matrix Mrx;  // picture scale matrix (scale 2 until start-up sets G::pic_r)
    static std::shared_ptr<Spt> globalSpt;
    static std::shared_ptr<Spt> itemSpt;
    // Frame canvas of the renderers, C::rfW x C::rfH; made by the renderer when first needed.
    static std::shared_ptr<rt::BitmapData> frameBitmapData;
    static rt::Matrix c_matrix;
    static std::int32_t searchingResultAgi;
    static std::int32_t searchingResultAti;
    static std::int32_t searchingResultAi;
    static bool dbWarningShown;
};

}  // namespace Data
