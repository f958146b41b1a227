/*
 * Answers feature-configuration reads and stores the backend's configuration answer. Reads go to
 * DatabaseManager, and a missing row becomes "unavailable" or the caller's default. An answer is
 * converted, size-checked and saved element by element; once a row is saved, a server clock row
 * also updates the preference and the session state, and a month row goes to the handler, which
 * must already be set by then.
 */
#include "storage/FeaturesConfigStore.h"

#include <fmt/format.h>
#include <algorithm>
#include "platform/log.h"
#include "platform/prefs.h"
#include "protocol/FeaturesTypes.h"
#include "storage/DatabaseManager.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionStateWrite.h"
#include "storage/Utillites.h"

namespace q3d {

namespace {

FeaturesConfigStore::DailyRewardHandler& dailyRewardHandler() {
    static FeaturesConfigStore::DailyRewardHandler
        handler;  // kept by a process reset: AppManager's reset clears it
    return handler;
}

// A tag is a setting, an address or a month of rewards; nothing the backend sends needs more.
constexpr std::size_t MaxTagBytes = std::size_t{64} * 1024;

// Text counts its own bytes, without quotes or escapes; other JSON values count the length of
// their compact dump.
std::size_t largestTagBytes(const FeaturesConfigJson& in) {
    std::size_t largest = 0;
    for (const Json* tag : {&in.tag1, &in.tag2, &in.tag3, &in.tag4, &in.tag5})
        largest = std::max(
            largest, tag->is_string() ? tag->get_ref<const std::string&>().size() : dumpCompact(*tag).size());
    return largest;
}

DbResult storeRow(const FeaturesConfigJson& in) {
    const FeaturesConfig row = in.toRow();
    // The save comes first, so a refused row changes neither the server clock nor the daily
    // rewards.
    if (auto r = DatabaseManager::instance().SaveFeaturesConfig(row); !r) return r;

    if (row.type == FeaturesTypes::ServerClock) {
        const auto serverNow = DateTime::parse(row.tag1);
        if (!serverNow) return DbResult::failure("server clock row: tag1 is not a date-time: " + row.tag1);
        setDateTime(prefs(), PrefKeys::ServerDateTime, *serverNow);
        writeSessionState().ServerDateTime =
            getDateTime(prefs(), PrefKeys::ServerDateTime, writeSessionState().ServerDateTime);
    }
    // Calling an empty std::function throws, so the handler is tested first.
    if (row.type > FeaturesTypes::LastNonMonthCode && dailyRewardHandler()) dailyRewardHandler()(row);
    return DbResult::success();
}

}  // namespace

std::optional<FeaturesConfig> FeaturesConfigStore::GetFeaturesConfig(int type) {
    return DatabaseManager::instance().GetFeaturesConfig(type);
}

bool FeaturesConfigStore::isFeatureAvailable(int type) {
    const auto row = GetFeaturesConfig(type);
    // The comparison is strict: a row whose actDt equals the current time is not available yet.
    return row && row->status > 0 && DateTime::now() > row->actDt;
}

int FeaturesConfigStore::tagNumber(int type, std::string FeaturesConfig::*tag, int missingDefault) {
    const auto row = GetFeaturesConfig(type);
    return row ? parseInt32((*row).*tag) : missingDefault;
}

DbResult FeaturesConfigStore::storeConfigResponse(const Json& data) {
    if (!data.is_array()) return DbResult::failure("configuration answer is not a JSON array");
    for (const Json& element : data) {
        const auto in = fromJson<FeaturesConfigJson>(element, "GetConfigs");
        if (!in)
            return DbResult::failure("configuration element does not fit FeaturesConfigJson: " +
                                     dumpCompact(element));
        // A tag of exactly 65536 bytes still passes; 65537 is refused.
        if (const auto size = largestTagBytes(*in); size > MaxTagBytes) {
            log::error(fmt::format("GetConfigs: row {} refused: a tag of {} bytes (at most {})", in->type,
                                   size, MaxTagBytes));
            // An oversized row is skipped without failing the answer, so the rows after it are
            // still stored.
            continue;
        }
        if (auto r = storeRow(*in); !r) return r;
    }
    return DbResult::success();
}

void FeaturesConfigStore::setDailyRewardHandler(DailyRewardHandler handler) {
    dailyRewardHandler() = std::move(handler);
}

}  // namespace q3d
