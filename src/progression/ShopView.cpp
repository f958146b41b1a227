/*
 * Builds the shop's title, balance card and free offer under one parent and hands their labels and
 * button to a ShopManager on that parent. The counts, reward and price line written here are
 * placeholders: initShop, which the manager's start calls, overwrites them through the stored
 * handles, so the handles have to be in place before start runs. The tile helpers return just the
 * count label, since the name and icon do not change.
 */
#include "progression/ShopView.h"

#include "platform/ui.h"
#include "progression/ShopManager.h"
#include "ui/DialogParts.h"

namespace q3d {
namespace {

constexpr glm::vec4 kDiamond{0.45f, 0.85f, 1.0f, 1.0f};

// The diamonds: a wide tile, the icon left of the count and its name.
Handle<Text> wideTile(GameObject& parent, float y, const std::string& glyph, const glm::vec4& color,
                      const std::string& name) {
    Image& tile = ui::panel(parent, ui::at(0, y, 880, 200), ui::colors::cardShade, 40.0f);
    // Tiles and cards are mere background, so they are kept out of raycasts.
    tile.raycastTarget = false;
    ui::icon(tile.gameObject(), glyph, ui::corner(TextAnchor::MiddleLeft, {24, 10}, {110, 110}), color);
    // Both texts are inset by 150 to clear the icon, whose offset of 24 and width of 110 add up to
    // 134.
    ui::label(tile.gameObject(), name, 38.0f, TextAnchor::LowerLeft, ui::fill(150, 30, 10, 110),
              ui::colors::inkSoft);
    return Handle<Text>(&ui::bold(ui::label(tile.gameObject(), "0", 70.0f, TextAnchor::MiddleLeft,
                                            ui::fill(150, 70, 10, 20), ui::colors::ink)));
}

// A booster: a small tile, the icon over the count over the name.
Handle<Text> smallTile(GameObject& parent, float x, float y, const std::string& glyph, const glm::vec4& color,
                       const std::string& name) {
    Image& tile = ui::panel(parent, ui::at(x, y, 205, 250), ui::colors::cardShade, 36.0f);
    tile.raycastTarget = false;
    ui::icon(tile.gameObject(), glyph, ui::at(0, 62, 90, 90), color);
    Text& label = ui::label(tile.gameObject(), name, 34.0f, TextAnchor::MiddleCenter, ui::at(0, -92, 195, 46),
                            ui::colors::inkSoft);
    // A long name shrinks from 34 towards 24 to stay within its width of 195.
    label.bestFit = true;
    label.minSize = 24.0f;
    label.maxSize = 34.0f;
    return Handle<Text>(&ui::bold(ui::label(tile.gameObject(), "0", 60.0f, TextAnchor::MiddleCenter,
                                            ui::at(0, -30, 195, 70), ui::colors::ink)));
}

}  // namespace

ShopManager& buildShopContent(GameObject& parent) {
    ShopManager& shop = parent.addComponent<ShopManager>();
    ui::bold(ui::label(parent, "SHOP", 110.0f, TextAnchor::MiddleCenter, ui::at(0, 620, 1000, 160),
                       ui::colors::white));

    Image& wallet =
        ui::panel(parent, ui::at(0, 230, 960, 620), ui::colors::card, dialogStyle::cardRadius, true);
    wallet.raycastTarget = false;
    GameObject& w = wallet.gameObject();
    ui::bold(ui::label(w, "Your balance", 54.0f, TextAnchor::MiddleCenter, ui::at(0, 240, 900, 80),
                       dialogStyle::titleColor));
    shop.balances.currency = wideTile(w, 90, "◆", kDiamond, "Diamonds");
    // Centres 220 apart with tiles 205 wide leave gaps of 15, and the row of four takes 865 of the
    // card's 960.
    shop.balances.hints = smallTile(w, -330, -170, "✦", ui::colors::orange, "Hints");
    shop.balances.timeFreeze = smallTile(w, -110, -170, "❄", ui::colors::blue, "Freeze");
    shop.balances.timeExt = smallTile(w, 110, -170, "◷", ui::colors::green, "Time");
    shop.balances.magnets = smallTile(w, 330, -170, "⊍", ui::colors::red, "Magnet");

    Image& offer = ui::panel(parent, ui::at(0, -330, 960, 460), {1.0f, 0.93f, 0.75f, 1.0f},
                             dialogStyle::cardRadius, true);
    offer.raycastTarget = false;
    GameObject& o = offer.gameObject();
    ShopUIComponents free;
    free.nameText = Handle<Text>(&ui::bold(ui::label(o, "FREE DIAMONDS", 64.0f, TextAnchor::MiddleCenter,
                                                     ui::at(0, 160, 900, 90), dialogStyle::titleColor)));
    ui::icon(o, "◆", ui::at(-150, 20, 170, 170), kDiamond);
    // Replaced by the configured reward, or by an empty text when there is none.
    free.diaQtyText = Handle<Text>(&ui::bold(
        ui::label(o, "+25", 96.0f, TextAnchor::MiddleLeft, ui::at(120, 20, 320, 150), ui::colors::ink)));
    // The button's own text stays empty; the separate label below leaves room for the icon (40 +
    // 70 = 110) and gives initShop a handle for the price line.
    Button& buy = ui::button(o, "", {}, ui::corner(TextAnchor::LowerCenter, {0, 40}, {620, 140}),
                             {.color = ui::colors::green});
    buy.gameObject().setName(shopNames::freeOffer);
    ui::icon(buy.gameObject(), "▶", ui::corner(TextAnchor::MiddleLeft, {40, 0}, {70, 70}), ui::colors::white);
    Text& price = ui::bold(ui::label(buy.gameObject(), "Watch a video", 52.0f, TextAnchor::MiddleCenter,
                                     ui::fill(110, 8, 30, 8), ui::colors::white));
    price.wrap = false;  // "No video right now" shrinks to one line beside its icon
    price.bestFit = true;
    price.minSize = 30.0f;
    price.maxSize = 52.0f;
    free.priceText = Handle<Text>(&price);
    free.purchaseBtn = Handle<Button>(&buy);
    // The list stores a copy, so the handles are set before this; being first makes it the entry
    // initShop treats as the free offer.
    shop.UIComponentsList.push_back(free);
    return shop;
}

}  // namespace q3d
