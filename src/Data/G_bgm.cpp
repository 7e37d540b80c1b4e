// G: background music. One track plays at a time; tracks come in three ranks (0 calm, 1 fierce, 2 the
// one boss track). During a battle a track that has played long enough gives way to a rank-1 track,
// and a strong enough character raises the rank.
#include <cmath>

#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "rt/system/Log.h"
#include "rt/system/Random.h"

namespace Data {

namespace {

const std::vector<std::string>* Group(int rank) {
    if (rank < 0 || rank >= static_cast<int>(Global::bgms.size())) return nullptr;
    const auto& group = Global::bgms[static_cast<std::size_t>(rank)];
    return group.empty() ? nullptr : &group;
}

std::string Draw(const std::vector<std::string>& group) {
    auto n = group.size();
    auto i = static_cast<std::size_t>(std::floor(rt::Random::random() * static_cast<double>(n)));
    return group[i < n ? i : n - 1];
}

GAudio::Transform MusicTransform() {
    return GAudio::Transform{Global::musicVol, 0};
}

// The track name to instantiate for id: the id itself when the music table knows it, else "01.mp3".
std::string TrackFor(const std::string& id) {
    return Global::bgmFilesEmbedded.contains(id) ? id : std::string("01.mp3");
}

}  // namespace

void G::AttachBGM() {
    if (!bgm_soundChannel) return;
    GAudio::Channel* sender = bgm_soundChannel.get();
    bgm_listener = bgm_soundChannel->addCompleteListener([sender] {
        // Only the current channel's end counts; a channel replaced meanwhile has nothing to say.
        if (bgm_soundChannel.get() == sender) onBGMComplete();
    });
}

void G::DetachBGM() {
    if (bgm_soundChannel && bgm_listener != 0) bgm_soundChannel->removeCompleteListener(bgm_listener);
    bgm_listener = 0;
}

// One play attempt. When the device hands out no channel the start gives up at once (the music stays
// silent until the next track is asked for) instead of asking again and again within the same call.
void G::StartBGMWithRetries(double startMs) {
    ei = 0;
    if (!bgm_sound && bgm_id) bgm_sound = audio ? audio->clip(TrackFor(*bgm_id)) : nullptr;
    if (!bgm_soundTransform) bgm_soundTransform = MusicTransform();
    bgm_soundChannel = bgm_sound ? bgm_sound->play(startMs, 1, *bgm_soundTransform) : nullptr;
    if (!bgm_soundChannel) {
        rt::trace("Music: no sound channel for " + bgm_id.value_or(std::string("(none)")));
        return;
    }
    AttachBGM();
}

void G::PickBGM(int rank) {
    const auto* group = Group(rank);
    if (!group) {
        new_bg_id.reset();
        return;
    }
    const std::optional<std::string> avoid =
        rank >= 0 && rank <= 1 && rank < static_cast<int>(last_bgm.size())
            ? last_bgm[static_cast<std::size_t>(rank)]
            : std::nullopt;
    new_bg_id = Draw(*group);
    // A group of one track has nothing else to offer.
    if (group->size() < 2) return;
    while (avoid && new_bg_id == avoid) new_bg_id = Draw(*group);
}

void G::PlayBGM(const std::string& id, int rank) {
    if (bgm_soundTransform && bgm_soundChannel) {
        bgm_soundTransform->volume = Global::musicVol;
        bgm_soundChannel->setTransform(*bgm_soundTransform);
    }
    bgm_rank = rank;
    if (!music_on) return;
    bgm_soundTransform = MusicTransform();
    if (bgm_id && id == *bgm_id) return;
    bgm_looped = 0;
    StopBGM();
    if (id == "off") return;
    bgm_sound.reset();
    bgm_sound = audio ? audio->clip(TrackFor(id)) : nullptr;
    bgm_id = id;
    bgm_pausePosition = 0;
    StartBGMWithRetries(0);
    if (!bgm_soundChannel) return;
    if (bgm_rank >= 0) {
        if (static_cast<std::size_t>(bgm_rank) >= last_bgm.size())
            last_bgm.resize(static_cast<std::size_t>(bgm_rank) + 1);
        last_bgm[static_cast<std::size_t>(bgm_rank)] = id;
    }
}

void G::StopBGM() {
    if (!bgm_soundChannel) return;
    DetachBGM();
    bgm_soundChannel->stop();
    bgm_soundChannel.reset();
    bgm_sound.reset();
    bgm_id.reset();
    bgm_pausePosition = 0;
}

void G::onBGMComplete() {
    if (!bgm_soundChannel) return;
    DetachBGM();

    const auto& world = GamePlay::world;
    const std::size_t backups =
        world ? world->objComputerBackup.size() + world->mliOurBackup.size() : std::size_t{0};
    const int r = bgm_rank;
    const int looped = bgm_looped;
    const int mode = Global::playing_mode;
    const bool fightMode = mode == Game::C::mode_duel || mode == Game::C::mode_tutorial ||
                           mode == Game::C::mode_tournament || mode == Game::C::mode_vs;
    const bool riseInFight =
        world && ((r == 0 && (looped > 0 || backups < 4)) || (r == 1 && looped > 0)) && fightMode;
    const bool riseInArmy = !riseInFight && world && ((r == 0 && looped > 2) || (r == 1 && looped > 1)) &&
                            mode == Game::C::mode_battle;

    if (riseInFight || riseInArmy) {
        if (bgm_rank < 1) ++bgm_rank;
        PickBGM(bgm_rank);
        if (new_bg_id) {
            // The track that has just ended is no longer playing: when it is picked again it must
            // start anew rather than count as the current track.
            if (bgm_id && *new_bg_id == *bgm_id) bgm_id.reset();
            PlayBGM(*new_bg_id, bgm_rank);
            return;
        }
    }

    if (!bgm_soundTransform) bgm_soundTransform = MusicTransform();
    StartBGMWithRetries(0);
    if (bgm_soundChannel) ++bgm_looped;
}

int G::GetCharBGMRank(const std::string& spriteId, const std::string& appearance) {
    const auto* record = Global::pow.find(spriteId);
    if (!record || !*record) return 0;
    const int stars = (*record)->stars;
    auto heroAt = [](std::size_t position) {
        return position < Global::charListOrder.size() ? Global::charListOrder[position] : std::string();
    };
    const bool atPosition19 = !heroAt(19).empty() && spriteId == heroAt(19);
    for (std::size_t position : {std::size_t{10}, std::size_t{11}, std::size_t{18}})
        if (!heroAt(position).empty() && spriteId == heroAt(position)) return 0;
    if (stars == 3) return 0;
    if (atPosition19 && appearance == "a") return 0;
    if (stars == 4) return 0;
    if (stars == 5 || atPosition19) return 1;
    if (stars == 6) return 2;
    return 0;
}

void G::SeeIfChangeBGM(const std::string& spriteId, const std::string& appearance) {
    const bool playing = bgm_soundTransform && bgm_soundChannel;
    if (playing) {
        bgm_soundTransform->volume = Global::musicVol;
        bgm_soundChannel->setTransform(*bgm_soundTransform);
    }
    heard_enough = false;
    if (playing) {
        const double position = bgm_soundChannel->position();
        const double length = bgm_sound ? bgm_sound->length() : 0;
        if (bgm_rank <= 1)
            heard_enough = bgm_looped > 1 || (bgm_looped == 1 && position > length * 0.5);
        else if (bgm_rank == 2)
            heard_enough = bgm_looped > 2 || (bgm_looped == 2 && position > length * 0.5);
    }
    new_rank = GetCharBGMRank(spriteId, appearance);
    if (new_rank <= bgm_rank && !heard_enough) return;
    StopBGM();
    if (bgm_rank == 0 || bgm_rank == 2) new_rank = 1;
    bgm_rank = new_rank;
    PickBGM(bgm_rank);
    if (new_bg_id) PlayBGM(*new_bg_id, bgm_rank);
}

std::string G::GetRandomBGMid(int rank) {
    const auto* group = Group(rank);
    if (!group) return std::string();
    temps = Draw(*group);
    if (rank != 2) {
        // Only when some track of the group differs from the last two picks is there one to wait for.
        bool other = false;
        for (const auto& track : *group) other = other || (track != lastid && track != lastid2);
        while (other && (temps == lastid || temps == lastid2)) temps = Draw(*group);
    }
    lastid2 = lastid;
    lastid = temps;
    return *temps;
}

void G::AllSoundOff() {
    if (!bgm_sound || !bgm_soundChannel) return;
    bgm_paused = true;
    bgm_pausePosition = bgm_soundChannel->position();
    bgm_soundChannel->stop();
    DetachBGM();
    bgm_soundChannel.reset();
}

void G::AllSoundRecover() {
    if (!bgm_sound || !bgm_paused) return;
    bgm_paused = false;
    bgm_soundTransform = MusicTransform();
    bgm_soundChannel = bgm_sound->play(bgm_pausePosition, 1, *bgm_soundTransform);
    AttachBGM();
}

}  // namespace Data
