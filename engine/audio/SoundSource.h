#pragma once

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays one clip at a time. It counts as playing for the clip's length in real time (the time
// scale does not stretch sound), or until stopped while it loops.
class SoundSource : public Component {
  public:
    SoundClip clip;
    bool loop = false;

    void play();
    void stop();
    bool isPlaying() const;
    float volume() const { return volume_; }
    void setVolume(float volume);
    // Plays a clip once without changing `clip`, beside whatever this source plays, at the
    // source's volume times `loudness`.
    void playOneShot(const SoundClip& shot, float loudness = 1.0f);

    void onDisable() override { stop(); }
    void onDestroy() override { stop(); }

  private:
    int voice_ = 0;
    double startedAt_ = 0;
    float length_ = 0;
    bool looping_ = false;
    float volume_ = 1.0f;
};

}  // namespace engine
