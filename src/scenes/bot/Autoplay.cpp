/*
 * Seeds the game's generator, then creates the object that carries the bot.
 */
#include "scenes/bot/Autoplay.h"

#include "gameplay/triple/GameRandom.h"
#include "platform/engine/Engine.h"
#include "scenes/bot/AutoplayBot.h"

namespace q3d {

void startAutoplay(const BotOptions& options) {
    gameRandom().seed(options.seed);
    GameObject& o = engine().createObject("AutoplayBot");
    // Home and levels are separate scenes, so the bot must outlive scene loads.
    engine().dontDestroyOnLoad(o);
    o.addComponent<AutoplayBot>(options);
}

}  // namespace q3d
