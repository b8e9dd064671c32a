#pragma once

#include <memory>
#include <string>

#include "engine/services/Services.h"

namespace platform {

// A download that its web client finishes later, on the game's thread: until then it is not done.
class PendingWebRequest final : public engine::WebRequest {
  public:
    bool isDone() const override { return done_; }
    engine::WebFailure failure() const override { return failure_; }
    const std::string& text() const override { return text_; }
    std::shared_ptr<const engine::Image> image() const override { return image_; }

    void succeed(std::string text, std::shared_ptr<const engine::Image> image) {
        text_ = std::move(text);
        image_ = std::move(image);
        done_ = true;
    }
    void fail(engine::WebFailure failure) {
        failure_ = failure;
        done_ = true;
    }

  private:
    std::string text_;
    std::shared_ptr<const engine::Image> image_;
    engine::WebFailure failure_ = engine::WebFailure::None;
    bool done_ = false;
};

}  // namespace platform
