#include "progression/ShopManager.h"

#include "platform/log.h"

namespace q3d {

void ShopManager::showShop() { log::debug("Shop is not available"); }

}  // namespace q3d
