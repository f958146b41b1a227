// The tab row of the home scene: five tabs in the pager's order, each an icon over a name.
#include "gameplay/home/SwipeManager.h"
#include "scenes/MainSceneParts.h"
#include "ui/SoundController.h"

namespace q3d {
namespace {

// The button itself is clear and has no text; the icon and the name are its children. The icon is
// returned so that the pager and the home manager can reach it later.
Handle<Image> tab(GameObject& row, float x, const std::string& glyph, const std::string& name,
                  const char* objectName, std::function<void()> onClick) {
    Button& b = ui::button(row, "", std::move(onClick), ui::at(x, 0, 200, 190),
                           {.color = ui::colors::clear, .shadow = false});
    b.gameObject().setName(objectName);
    Image& icon = ui::icon(b.gameObject(), glyph, ui::at(0, 25, 100, 100), ui::colors::white);
    icon.raycastTarget = false;
    ui::label(b.gameObject(), name, 34.0f, TextAnchor::MiddleCenter, ui::at(0, -60, 200, 50),
              ui::colors::white);
    return Handle<Image>(&icon);
}

}  // namespace

TabIcons buildTabRow(GameObject& canvas, const Handle<SwipeManager>& pager) {
    Image& band = ui::image(canvas, ui::bottomBand(homeLook::tabRowHeight), homeLook::bar);
    band.gameObject().setName("TabRow");
    // Tabs of 200 stand 210 apart from -420 to 420, so they reach 520 to each side and fit the
    // row's half width of 525.
    GameObject& row = ui::element(band.gameObject(), "Tabs", ui::at(0, 0, 1050, homeLook::tabRowHeight));
    const auto go = [pager](void (SwipeManager::*fn)()) {
        return [pager, fn] {
            // The sound comes before the test of the pager, so a tap is heard even if there is no
            // pager left to act on it.
            playClickSound();
            if (pager) (pager.get()->*fn)();
        };
    };
    // The positions run from left to right in the order of the pager's allScreens; moving a tab
    // means changing that list and btnImagesList as well.
    TabIcons icons;
    icons.shop = tab(row, -420, "◆", "Shop", homeNames::tabShop, go(&SwipeManager::onBtnShopClick));
    icons.info = tab(row, -210, "ℹ", "Info", homeNames::tabInfo, go(&SwipeManager::onBtnInfoClick));
    icons.home = tab(row, 0, "⌂", "Home", homeNames::tabHome, go(&SwipeManager::onBtnHomeClick));
    icons.leaderboards =
        tab(row, 210, "♛", "Ranks", homeNames::tabLeaderboards, go(&SwipeManager::onBtnLBClick));
    icons.settings =
        tab(row, 420, "⚙", "Settings", homeNames::tabSettings, go(&SwipeManager::onBtnSettingsClick));
    return icons;
}

}  // namespace q3d
