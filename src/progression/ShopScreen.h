#pragma once
// The shop as a stack screen, for the level scenes (they have no pager): opened over the
// level by ShopManager::showShop(), closed with its close button or the back key; the level
// stays where it was.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "ui/IScreen.h"

namespace q3d {

class ShopScreen : public Component, public IScreen {
  public:
    static GameObject& build(GameObject& parent);
    static void registerScreen();  // the builder of ScreenType::ShopManager

    ScreenType screenType() const override { return ScreenType::ShopManager; }
    void Init(const ScreenData& data) override;
    void CleanUp() override {}
    void OnBtnBack() override { close(); }
    void close();
};

}  // namespace q3d
