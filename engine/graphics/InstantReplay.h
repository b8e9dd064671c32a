#pragma once

#include <optional>

#include "engine/graphics/DrawnFrame.h"
#include "engine/graphics/ReplayRing.h"
#include "engine/scene/Component.h"

namespace engine {

// Keeps what the main camera's frames drew while the world ran, and plays it back at a quarter
// of its speed on request: the world holds still and the sound is muted meanwhile, and both go
// on from where they stood when it stops. On the main camera's object; drawing shows
// shownFrame() in place of the world while it plays.
class InstantReplay : public Component {
  public:
    static constexpr double kSpeed = 0.25;

    // The replay on the scene's main camera, or none.
    static InstantReplay* find(const Scene& scene);

    bool playing() const { return playing_; }
    // From the first frame kept; nothing happens when none is.
    void play();
    void stop();
    // Seconds into the kept frames, 0 to length().
    double position() const { return position_; }
    double length() const { return ring_.length(); }
    void seek(double seconds);
    // The frame to draw while playing; valid until the next frame is kept.
    const DrawnFrame& shownFrame() const { return shown_; }
    const ReplayRing& ring() const { return ring_; }
    // The world as this frame's end collected it for keeping, or none: drawing it right after
    // the frame spares collecting it twice.
    const DrawnFrame* collectedThisFrame() const;

    // Something worth seeing again just happened (a blast).
    void markHighlight();
    // Real seconds since the last highlight; none before the first.
    std::optional<double> secondsSinceHighlight() const;

    void onFrameEnd() override;
    void onDestroy() override;
    void inspect(FieldVisitor& visitor) const override;

  private:
    void keepFrame();
    void showPosition();

    ReplayRing ring_;
    DrawnFrame live_;
    DrawnFrame shown_;
    double recorded_ = 0;  // seconds of the world running, the kept frames' clock
    long long collectedFrame_ = -1;
    bool playing_ = false;
    double position_ = 0;
    long long startFrame_ = 0;
    CameraView liveView_;  // where the camera stood when the replay began
    std::optional<double> highlightAt_;
};

}  // namespace engine
