// makeDirectInputFeed: scripted touches straight into Input, placed on the screen as the
// window places a touch screen's fingers; typed text straight to the focused field.
#include "platform/engine/Screen.h"
#include "platform/headless/TouchDriver.h"
#include "platform/input_feed.h"
#include "platform/ui.h"

namespace q3d {
namespace {

class DirectInputFeed final : public InputFeed {
  public:
    void touchDown(int finger, const glm::vec2& at) override { touch_.touchDown(onScreen(at), finger); }
    void touchMove(int finger, const glm::vec2& at) override { touch_.touchMove(onScreen(at), finger); }
    void touchUp(int finger, const glm::vec2& at) override { touch_.touchUp(onScreen(at), finger); }
    void backKey() override { touch_.pressBack(); }
    void text(const std::string& utf8) override { ui::textInput(utf8); }

  private:
    // Window fractions (origin top left) -> screen pixels (origin bottom left).
    static glm::vec2 onScreen(const glm::vec2& at) {
        const auto w = static_cast<float>(screen().width);
        const auto h = static_cast<float>(screen().height);
        return {at.x * w, (1.0f - at.y) * h};
    }

    TouchDriver touch_;
};

}  // namespace

std::unique_ptr<InputFeed> makeDirectInputFeed() { return std::make_unique<DirectInputFeed>(); }

}  // namespace q3d
