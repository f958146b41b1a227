// AppManager: merging a daily-reward month received with the configuration.
#include <stdexcept>

#include <fmt/format.h>

#include "app/AppManager.h"
#include "app/DailyRewardStore.h"
#include "platform/json.h"
#include "platform/log.h"

namespace q3d {

namespace {
// More hints than any month hands out: a larger number is a faulty row, not a gift.
constexpr int MaxDailyRewardQty = 1000;
}  // namespace

void AppManager::HandleDailyRewardResponseFromCloud(const FeaturesConfig& row) {
    try {
        const int year = parseInt32(row.tag3);
        const int month = parseInt32(row.tag4);
        // A month the calendar does not have could never be shown or claimed.
        if (month < 1 || month > 12) {
            log::error(fmt::format("Daily rewards: month {} of year {} refused (row {})", row.tag4, row.tag3,
                                   row.type));
            return;
        }
        std::vector<DailyRewardDef> list;
        if (auto r = DailyRewardStore::GetDailyRewardForMonth(year, month, list); !r)
            throw std::runtime_error(r.error);
        const Json rewards = Json::parse(row.tag1).at("DailyReward");
        for (const DailyReward& reward : rewards.get<std::vector<DailyReward>>()) {
            if (reward.itemQty < 0 || reward.itemQty > MaxDailyRewardQty || reward.itemOrder < 0) {
                log::error(fmt::format("Daily rewards: reward {} refused (quantity {}, order {})", reward.id,
                                       reward.itemQty, reward.itemOrder));
                continue;
            }
            DailyRewardDef def;
            def.id = reward.id;
            def.monthNo = month;
            def.monthText = row.title;
            def.year = year;
            def.itemOrder = reward.itemOrder;
            def.itemQty = reward.itemQty;
            def.itemDesc = "Hints";
            def.confMsg = row.tag2;
            def.isActive = -100;
            def.isAvailed = -100;
            // What the player already claimed survives a resent month.
            if (const auto stored = DailyRewardStore::GetDailyRewardById(reward.id)) {
                def.isAvailed = stored->isAvailed;
                def.availedDt = stored->availedDt;
                def.isActive = stored->isActive;
            }
            list.push_back(def);
        }
        if (auto r = DailyRewardStore::SaveDailyRewardDef(list); !r) throw std::runtime_error(r.error);
    } catch (const std::exception& e) {
        log::error(std::string(e.what()) + "\n" + "at AppManager.HandleDailyRewardResponseFromCloud");
    }
}

}  // namespace q3d
