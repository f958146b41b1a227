#pragma once
// The shop's content, the same on the home's shop page and in the level scenes' shop screen:
// a title, the balances and the free-diamonds offer tile. Adds the ShopManager to `parent`.
namespace q3d {

class GameObject;
class ShopManager;

ShopManager& buildShopContent(GameObject& parent);

namespace shopNames {
inline constexpr const char* freeOffer = "ShopFreeOfferButton";
}

}  // namespace q3d
