/*
 * Stores a device description or a play session as one row holding the sender's text unchanged.
 * The request code picks the table, and the checks run from cheap to costly before the single
 * insert.
 */
#include "AnalyticsManager.h"

#include "BoardPeriods.h"
#include "protocol/KovaProtocol.h"

namespace kova {

using q3d::KovaProtocol;

Answer AnalyticsManager::handle(const KovaRequest& r) {
    const char* table = r.code == KovaProtocol::updateUserDeviceInfo ? "device_infos"
                        : r.code == KovaProtocol::saveUserSession    ? "sessions"
                                                                     : nullptr;
    if (!table) return Answer::refused(Answer::UnknownRequest, "not an analytics request");
    // Measured before parsing, so an oversized text costs no parse.
    if (r.data.size() > MaxRecordBytes) return Answer::refused(Answer::TooLarge, "the record is too large");
    const auto json = r.dataJson();
    if (!json || !json->is_object()) return Answer::refused(Answer::BadRequest, "data must be a JSON object");
    // Only a flat object passes: {"os":"x"} is stored, {"os":{}} is refused.
    for (const auto& [name, value] : json->items()) {
        if (value.is_structured())
            return Answer::refused(Answer::BadRequest, "member \"" + name + "\" must be a plain value");
    }
    // A write sent again with its request id is answered as before and stored once.
    const SqlValue requestId = r.requestId.empty() ? SqlValue(nullptr) : SqlValue(r.requestId);
    // SQL unique keys by default treat nulls as distinct, so records without a request id do not
    // displace each other.
    db_.transaction([&](SqlConnection& c) {
        c.exec(
            std::string("INSERT INTO ") + table +
                " (userId, receivedAt, body, requestId) VALUES (?, ?, ?, ?) ON CONFLICT (userId, requestId) "
                "DO NOTHING",
            {r.userId, BoardPeriods::micros(r.now), r.data, requestId});
    });
    return Answer::ok();
}

}  // namespace kova
