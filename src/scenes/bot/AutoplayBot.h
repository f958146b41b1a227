#pragma once
// The bot's body: a component that survives scene loads and plays like a steady, careful
// or sloppy player (BotHabits). It taps only through the input path (touch down and up at
// a screen point), so the UI routing, the objects' touch handlers and the slot bar's rules
// all apply to it.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/Draggable.h"
#include "platform/engine/Component.h"
#include "scenes/bot/Autoplay.h"
#include "scenes/bot/BotHabits.h"
#include "scenes/bot/PairBot.h"

namespace q3d {

class GameCore;

class AutoplayBot : public Component {
  public:
    explicit AutoplayBot(BotOptions options)
        : options_(std::move(options)), habits_(options_.model, options_.pace, options_.seed) {}

    void update() override;

    int levelsPlayed() const { return played_; }

    // The bot's choice for the next tap: complete kinds already in the bar, then kinds whose
    // every remaining copy a camera ray reaches, never a kind that would fill the bar.
    // nullopt when no safe tap exists. The point is in screen pixels.
    struct Pick {
        Handle<Draggable> object;
        glm::vec2 point{0.0f};
    };
    static std::optional<Pick> choose(const GameCore& core);
    // Every field object a camera ray reaches, in the spawner's order: what a slip picks from.
    static std::vector<Pick> inSight(const GameCore& core);
    // A screen point where a ray from the main camera hits this object first, if any.
    static std::optional<glm::vec2> reachablePoint(const Draggable& object);

  private:
    void playLevel();
    void playPairLevel();  // drags through PairBot
    void handlePanels();
    bool tapButton(const std::string& name);
    void tap(const glm::vec2& point);
    void finishLevel(const std::string& outcome);
    void beginAttempt();  // a level's first try, or its retry after a loss
    // Why the home offers nothing to play: "no_level", "no_lives", or nullptr.
    static const char* nothingToPlay();
    void stopEarly(const char* reason);
    void emit(const std::string& line) const;

    BotOptions options_;
    BotHabits habits_;
    double gap_ = 0.0;  // seconds to wait after the last tap
    std::size_t worstBar_ = 0;
    int played_ = 0;
    int taps_ = 0;
    int levelNo_ = 0;
    std::string pendingOutcome_;
    bool reported_ = false;
    bool stopped_ = false;
    bool retrying_ = false;  // the retry was tapped; its attempt starts once the lose panel is gone
    bool pressing_ = false;
    glm::vec2 pressPoint_{0.0f};
    double lastTapTime_ = -1e9;
    double lastUiTapTime_ = -1e9;
    double lastPanelLook_ = -1.0;
    double popUpSince_ = -1.0;  // when the pop-up now on top was first seen
    static constexpr std::int64_t kPairFinger = 78;
    PairBot pairHand_{kPairFinger};
};

}  // namespace q3d
