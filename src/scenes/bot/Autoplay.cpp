#include "scenes/bot/Autoplay.h"

#include "gameplay/triple/GameRandom.h"
#include "platform/engine/Engine.h"
#include "scenes/bot/AutoplayBot.h"

namespace q3d {

void startAutoplay(const BotOptions& options) {
    gameRandom().seed(options.seed);
    GameObject& o = engine().createObject("AutoplayBot");
    engine().dontDestroyOnLoad(o);
    o.addComponent<AutoplayBot>(options);
}

void startAutoplay(int levels, double pace, unsigned seed, BotModel model, std::function<void()> onDone,
                   std::function<bool()> holdTaps) {
    BotOptions o;
    o.holdTaps = std::move(holdTaps);
    if (onDone) {
        o.onDone = std::move(onDone);
        o.quitWhenDone = false;
    }
    o.model = model;
    o.levels = levels;
    o.pace = pace;
    o.seed = seed;
    startAutoplay(o);
}

}  // namespace q3d
