/*
 * Plays decoded sound files through SDL_mixer. Opening starts SDL audio and the mixer and records
 * the output format, from which clip lengths and start offsets are computed. Loading decodes a
 * file into a chunk owned by its clip; starting a channel stores that clip in the channel's voice,
 * so the samples outlive the playback. A voice is let go only after its channel has stopped.
 */
#include "rt/media/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "rt/media/Sound.h"
#include "rt/system/Log.h"

namespace rt {

namespace {

// Owns its chunk, which is freed when the last shared_ptr to the clip goes. The type also marks
// what this device can play: start refuses any other clip.
class SdlClip : public AudioClip {
  public:
    SdlClip(std::string path, double lengthMs, Mix_Chunk* chunk)
        : AudioClip(std::move(path), lengthMs), chunk(chunk) {}
    ~SdlClip() override {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_Chunk* chunk;
};

// The low byte of an SDL audio format holds the bits per sample, so AUDIO_S16SYS gives 16 / 8 = 2.
int bytesPerSampleOf(Uint16 format) {
    return SDL_AUDIO_BITSIZE(format) / 8;
}

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Keeps the sound libraries quiet while it lives: SDL's log output, and ALSA's error printer, which SDL
// reaches through a library it loads at run time. ALSA is looked up the same way here, so a machine
// without it needs nothing; when it is not loaded yet, nothing of it has printed either.
class QuietAudioLibraries {
  public:
    using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

    QuietAudioLibraries() {
        SDL_LogGetOutputFunction(&sdlLog_, &sdlLogData_);
        SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
        alsa_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (alsa_)
            setAlsaHandler_ =
                reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa_, "snd_lib_error_set_handler"));
        if (setAlsaHandler_) setAlsaHandler_(ignoreAlsaError);
    }
    ~QuietAudioLibraries() {
        // The setter lives in the library, so it has to be called before dlclose gives up the
        // handle.
        if (setAlsaHandler_) setAlsaHandler_(nullptr);  // ALSA's own printer again
        if (alsa_) dlclose(alsa_);
        SDL_LogSetOutputFunction(sdlLog_, sdlLogData_);
    }
    QuietAudioLibraries(const QuietAudioLibraries&) = delete;
    QuietAudioLibraries& operator=(const QuietAudioLibraries&) = delete;

  private:
    SDL_LogOutputFunction sdlLog_ = nullptr;
    void* sdlLogData_ = nullptr;
    void* alsa_ = nullptr;
    SetAlsaErrorHandler setAlsaHandler_ = nullptr;
};

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(std::string& why) {
    // Lives until the function returns, so the log outputs are restored on the failure paths too.
    QuietAudioLibraries quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The text is copied before the shutdown calls, which could replace it.
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The mixer may open with another rate, format or channel count than requested, and the length
    // and offset sums need the real ones.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(frequency, channels, bytesPerSampleOf(format)));
}

SdlAudioDevice::SdlAudioDevice(int frequency, int outChannels, int bytesPerSample)
    : frequency_(frequency), outChannels_(outChannels), bytesPerSample_(bytesPerSample) {}

SdlAudioDevice::~SdlAudioDevice() {
    // Channels stop before their views are freed, and both come before the mixer closes.
    Mix_HaltChannel(-1);
    for (int c = 0; c < kChannels; ++c) release(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> SdlAudioDevice::load(const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        if (Sound::reportOnce(path)) trace("Audio: cannot decode " + path + " (" + Mix_GetError() + ")");
        return std::make_shared<AudioClip>(path, 0);
    }
    double frameBytes = double(outChannels_) * bytesPerSample_;
    // With 4-byte frames at 44100 Hz, 176400 bytes are 44100 frames, or 1000 ms.
    double lengthMs = frameBytes > 0 && frequency_ > 0 ? chunk->alen / frameBytes * 1000.0 / frequency_ : 0;
    return std::make_shared<SdlClip>(path, lengthMs, chunk);
}

bool SdlAudioDevice::start(int channel, const std::shared_ptr<AudioClip>& clip, double startMs, int plays,
                           const SoundTransform& transform) {
    if (channel < 0 || channel >= kChannels) return false;
    // The channel's old sound ends here even when the new one is refused further down.
    Mix_HaltChannel(channel);
    release(channel);
    auto* sdlClip = dynamic_cast<SdlClip*>(clip.get());
    if (!sdlClip || !sdlClip->chunk) return false;

    Mix_Chunk* chunk = sdlClip->chunk;
    Mix_Chunk* offsetChunk = nullptr;
    if (startMs > 0) {
        // The mixer has no seek for chunks: play a chunk that views the samples from the offset on.
        Uint32 frameBytes = Uint32(outChannels_ * bytesPerSample_);
        // Rounding down to whole frames keeps the left and right samples in step: 500 ms at 44100
        // Hz is frame 22050, byte 88200 with 4-byte frames. The sum stays in double until it is
        // known to lie inside the chunk, so a huge startMs cannot overflow the cast.
        double frames = std::floor(startMs * frequency_ / 1000.0);
        double offset = frames * frameBytes;
        if (frameBytes == 0 || offset >= double(chunk->alen)) return false;
        auto off = static_cast<Uint32>(offset);
        offsetChunk = Mix_QuickLoad_RAW(chunk->abuf + off, chunk->alen - off);
        if (!offsetChunk) return false;
        offsetChunk->volume = chunk->volume;
        chunk = offsetChunk;
    }
    voices_[channel] = Voice{clip, offsetChunk};
    setTransform(channel, transform);
    // The mixer counts repeats after the first pass, so 3 plays are 2 loops; 0 or fewer plays
    // still sound once.
    int loops = plays > 1 ? plays - 1 : 0;
    if (Mix_PlayChannel(channel, chunk, loops) < 0) {
        trace("Audio: cannot play " + clip->path + " (" + Mix_GetError() + ")");
        release(channel);
        return false;
    }
    return true;
}

void SdlAudioDevice::setTransform(int channel, const SoundTransform& transform) {
    if (channel < 0 || channel >= kChannels) return;
    // The mixer cannot amplify: volumes above 1 play at full volume.
    double volume = std::isfinite(transform.volume) ? std::clamp(transform.volume, 0.0, 1.0) : 0.0;
    // A volume that is not finite, infinity included, becomes silence; 0.5 gives 64 of the mixer's
    // 128.
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    double pan = std::isfinite(transform.pan) ? std::clamp(transform.pan, -1.0, 1.0) : 0.0;
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, and the centre
    // leaves both at 255.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 - pan)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 + pan)));
    Mix_SetPanning(channel, left, right);
}

void SdlAudioDevice::stop(int channel) {
    if (channel < 0 || channel >= kChannels) return;
    Mix_HaltChannel(channel);
    release(channel);
}

bool SdlAudioDevice::isPlaying(int channel) {
    if (channel < 0 || channel >= kChannels) return false;
    if (Mix_Playing(channel)) return true;
    // A sound that ran out by itself keeps its clip and view until this query, or the next start
    // or stop, releases them.
    release(channel);
    return false;
}

// Call only once the channel is silent: clearing the voice may drop the last reference to the clip
// and free its samples.
void SdlAudioDevice::release(int channel) {
    Voice& v = voices_[channel];
    if (v.offsetChunk) Mix_FreeChunk(v.offsetChunk);  // frees the view, not the clip's samples
    v = Voice{};
}

}  // namespace rt
