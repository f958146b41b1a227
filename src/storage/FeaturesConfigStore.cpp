#include "storage/FeaturesConfigStore.h"

#include "platform/log.h"
#include "platform/prefs.h"
#include "storage/DatabaseManager.h"
#include "storage/FeaturesTypes.h"
#include "storage/Globals.h"
#include "storage/PreferenceKeys.h"
#include "storage/Utillites.h"

namespace q3d {

namespace {

FeaturesConfigStore::DailyRewardHandler& dailyRewardHandler() {
    static FeaturesConfigStore::DailyRewardHandler handler;
    return handler;
}

std::string textForm(const Json& value) {
    if (value.is_null()) return "";
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    return dumpCompact(value);
}

DbResult storeRow(const FeaturesConfigJson& in) {
    const FeaturesConfig row = FeaturesConfigStore::fromWire(in);
    if (auto r = DatabaseManager::instance().SaveFeaturesConfig(row); !r) return r;

    if (row.type == FeaturesTypes::ServerClock) {
        const auto serverNow = DateTime::parse(row.tag1);
        if (!serverNow) return DbResult::failure("server clock row: tag1 is not a date-time: " + row.tag1);
        setDateTime(prefs(), PrefKeys::ServerDateTime, *serverNow);
        globals().ServerDateTime = getDateTime(prefs(), PrefKeys::ServerDateTime, globals().ServerDateTime);
    }
    if (row.type > FeaturesTypes::LastNonMonthCode && dailyRewardHandler()) dailyRewardHandler()(row);
    return DbResult::success();
}

}  // namespace

std::optional<FeaturesConfig> FeaturesConfigStore::GetFeaturesConfig(int type) {
    return DatabaseManager::instance().GetFeaturesConfig(type);
}

bool FeaturesConfigStore::isFeatureAvailable(int type) {
    const auto row = GetFeaturesConfig(type);
    return row && row->status > 0 && DateTime::now() > row->actDt;
}

int FeaturesConfigStore::tagNumber(int type, std::string FeaturesConfig::*tag, int missingDefault) {
    const auto row = GetFeaturesConfig(type);
    return row ? parseInt32((*row).*tag) : missingDefault;
}

FeaturesConfig FeaturesConfigStore::fromWire(const FeaturesConfigJson& in) {
    FeaturesConfig row;
    row.type = in.type;
    row.title = in.title;
    row.status = in.status;
    row.tag1 = normalizeTag(in.tag1);
    row.tag2 = normalizeTag(in.tag2);
    row.tag3 = normalizeTag(in.tag3);
    row.tag4 = normalizeTag(in.tag4);
    row.tag5 = normalizeTag(in.tag5);
    row.dt = in.dt;
    row.isDel = in.isDel;
    row.updatedAt = in.updatedAt;
    row.createdAt = in.createdAt;
    row.ts = in.ts;
    row.actDt = in.actDt;
    row.minVersion = in.minVersion;
    row.os = in.os;
    return row;
}

std::string FeaturesConfigStore::normalizeTag(const Json& value) {
    std::string text = textForm(value);
    return Utillites::isJson(text) ? dumpCompact(value) : text;
}

DbResult FeaturesConfigStore::storeConfigResponse(const Json& data) {
    if (!data.is_array()) return DbResult::failure("configuration answer is not a JSON array");
    for (const Json& element : data) {
        const auto in = fromJson<FeaturesConfigJson>(element, "GetConfigs");
        if (!in)
            return DbResult::failure("configuration element does not fit FeaturesConfigJson: " +
                                     dumpCompact(element));
        if (auto r = storeRow(*in); !r) return r;
    }
    return DbResult::success();
}

void FeaturesConfigStore::setDailyRewardHandler(DailyRewardHandler handler) {
    dailyRewardHandler() = std::move(handler);
}

}  // namespace q3d
