#pragma once
// How the loaders find a data file's bytes: the embedded copy in the content pack when the file has
// one, else a fetch of the same relative path on a free loader slot (five per kind), requested again
// when it stays unanswered past the file wait (3000 ms plus 200 ms per earlier request, plus up to
// 200 ms). A file that fails kMaxFailures times, or is still unanswered after kMaxRequests requests,
// stops the load that needs it: Global::loadFailedFile names it and one debug-log line says why.
//
// The battle load (Global::Loading), the all-at-once loader (Global::LoadAllData) and the run-time
// loader (Global::RunTimeLoading) share these rules, the per-name state tables of Global and the
// rest counter that lets at most one embedded file be unpacked per frame.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Data::loading {

enum class FileKind { Sprite, Limb };

// The outcome of visiting one queued file in a phase.
enum class FileState { Loaded, Waiting, Failed };

class FileRequests {
  public:
    // Failed reads or fetches of one file before the load stops.
    static constexpr int kMaxFailures = 3;
    // Requests of one file (the first and the repeats after a wait) before the load stops.
    static constexpr int kMaxRequests = 5;

    // Reads the global data file / the stage file from its embedded copy, at once; a file that cannot
    // be read counts a failure and is read again on the next call, up to kMaxFailures.
    static void ReadGlobalDat();
    static void ReadStageFile();

    // Visits one queued file: requests it when it is not requested, repeats a request whose wait has
    // passed, and says whether it is loaded. Sprites are requested only when their dependencies are
    // (the caller checks those).
    static FileState Visit(FileKind kind, const std::string& path);
    // True when the file is loaded.
    static bool Loaded(FileKind kind, const std::string& path);

    // The file wait of a path as it stands (a new random part on every call).
    static int FileWait(const std::string& path);
    // The picture wait of a path.
    static int PictureWait(const std::string& path);

    // Stops the running load on path: loading ends, loadFailedFile and loadFailedReason are set and
    // one debug-log line is written.
    static void Fail(const std::string& path, const std::string& reason);
    // A new load gives every file that is not loaded a fresh set of tries.
    static void ForgetFailures();
};

// Starts reading ahead the queued limb-picture files that are neither loaded nor requested and have an
// embedded copy (DataFileAhead).
void ReadLimbFilesAhead();

// The phases of the battle load (Global_loadPhases.cpp, Global_loadPictures.cpp).
void LoadSpritePhase();
void LoadLimbPhase();
void LoadPicturePhase();

// True when every sprite the sprite file at path depends on is loaded. At the first one that is not,
// enqueue(id) adds it unless queue holds its file in either form, and the result is false.
bool DependenciesLoaded(const std::string& path, const std::vector<std::string>& queue,
                        const std::function<void(const std::string&)>& enqueue);

// One queued file of a pass: Loaded when it is loaded; else it is requested (a sprite only once its
// dependencies are, see DependenciesLoaded) and stays Waiting until a later pass finds it loaded, or
// is Failed once the load has stopped on it.
FileState VisitQueued(FileKind kind, const std::string& path, const std::vector<std::string>& queue,
                      const std::function<void(const std::string&)>& enqueue);

// Counts one visited file into a pass: a loaded file is done, any other keeps the pass from being
// complete. False when the load has stopped on the file.
bool CountVisit(FileState state, int& done, bool& allDone);

// The load percentage of a phase: base plus span times the share of its n files that are done, or 0
// for a phase without files.
int PhasePercent(double base, int done, std::size_t n, double span);

// True when list holds s.
bool Holds(const std::vector<std::string>& list, const std::string& s);

// A picture of a load (Global_loadPictures.cpp): requested when it is not, again when its wait has
// passed (the file wait when useFileWait, else the picture wait); at most 30 requests per call count
// in requests.
FileState VisitPicture(const std::string& path, int& requests, bool useFileWait);
// Starts decoding the pictures of the load (the shadows and bmpFilesToLoad) on worker threads; each
// request of the picture phase then completes from its decoding, on the same frame and with the same
// result as the runtime's picture loader. Nothing is read ahead on a single core.
void ReadPicturesAhead();
// Drops the pictures read ahead and not requested (each load starts with it, a failed load ends with it).
void ClearPicturesAhead();
std::size_t PicturesAheadCount();
// The half-size copies of the two shadow pictures, made once they are decoded.
void MakeHalfShadows();

}  // namespace Data::loading
