#pragma once
// The shop: the player's balances and the free-diamonds offer (a rewarded video that pays the
// configured video reward). On the home it is one of the pager's pages; a level scene, which
// has no pager, opens it as a stack screen over the paused level (ShopScreen).
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui.h"

namespace q3d {

// One offer tile; its texts may be absent.
struct ShopUIComponents {
    Handle<Text> nameText, diaQtyText, hintQtyText, magnetQtyText, timeStopQtyText, timeExtraQtyText,
        priceText;
    Handle<Button> purchaseBtn;
};

// The balance labels of the shop.
struct ShopBalances {
    Handle<Text> currency, hints, timeFreeze, timeExt, magnets;
};

class ShopManager : public Component {
  public:
    // The shop of the loaded scene (a page or a stack screen), if any.
    static inline Handle<ShopManager> instance;

    std::vector<ShopUIComponents> UIComponentsList;  // in screen order; the first is the free offer
    ShopBalances balances;
    // The scene's own counters (the home's top bar), refreshed with the shop's.
    std::function<void()> refreshCounters;
    // On the home: turns the pager to the shop page. Empty in a level scene.
    std::function<void()> showPage;

    // Opens the shop from a buy dialog, the lives dialog or the continue offer: the home
    // page turns to it; elsewhere it opens as a stack screen.
    static void showShop();

    // Refreshes the balances and binds the free offer.
    void initShop();
    void onBtnPurchaseClick();
    void onVideoAdPop(bool isGiveReward);
    bool isVideoRunning() const { return videoRunning_; }

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    bool videoRunning_ = false;  // one video per offer: further taps wait for its outcome
    int boundClick_ = 0;
};

}  // namespace q3d
