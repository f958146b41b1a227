#pragma once
// The shop page. It is not part of this build yet: opening it only logs that it is not
// available, so a buy dialog without enough currency leaves the player where they were.
namespace q3d {

class ShopManager {
  public:
    // Opens the shop (from a buy dialog, the lives dialog or the continue offer).
    static void showShop();
};

}  // namespace q3d
