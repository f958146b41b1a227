/*
 * Turns a decoded form into a checked KovaRequest or an error text. Values are copied through a
 * table of names, targets and byte limits, then the player name, the request name, its manager and
 * the app version are checked in that order, the first failure ending the work. Nothing is proven
 * here: authenticated stays false and the proven ids stay empty. The data text is parsed only when
 * dataJson is called, anew on each call.
 */
#include "KovaRequest.h"

#include "protocol/FormFields.h"
#include "protocol/KovaProtocol.h"
#include "protocol/PlayerName.h"

namespace kova {

using q3d::FormFields;

std::optional<q3d::Json> KovaRequest::dataJson() const {
    if (data.empty()) return std::nullopt;
    return q3d::parseJson(data);
}

std::variant<KovaRequest, std::string> KovaRequest::fromForm(const std::string& path,
                                                             const q3d::FormCodec::Fields& form,
                                                             q3d::DateTime now) {
    KovaRequest r;
    r.path = path;
    r.now = now;
    std::string apiSubType, appVersion;
    bool sawSubType = false;
    struct Slot {
        const char* name;
        std::string* target;
        std::size_t limit;
    };
    // The targets point into r and the two locals above. A field not in this table is ignored;
    // when one is sent twice, both values are checked and the last is kept.
    const Slot slots[] = {
        {FormFields::data, &r.data, SIZE_MAX},
        {FormFields::apiSubType, &apiSubType, 64},
        {FormFields::userId, &r.userId, MaxIdBytes},
        {FormFields::firstName, &r.firstName, q3d::PlayerName::maxBytes},
        {FormFields::country, &r.country, 256},
        {FormFields::pushDeviceToken, &r.pushDeviceToken, MaxFieldBytes},
        {FormFields::appVersion, &appVersion, 16},
        {FormFields::os, &r.os, 64},
        {FormFields::loginType, &r.loginType, 16},
        {FormFields::emailId, &r.emailId, 256},
        {FormFields::facebookId, &r.facebookId, MaxIdBytes},
        {FormFields::fbAccessToken, &r.fbAccessToken, MaxFieldBytes},
        {FormFields::appId, &r.appId, 64},
        {FormFields::credential, &r.credential, 128},
        {FormFields::requestId, &r.requestId, 64},
        {FormFields::appleIdentityToken, &r.appleIdentityToken, MaxFieldBytes},
    };
    for (const auto& [name, value] : form) {
        for (const Slot& s : slots) {
            if (name != s.name) continue;
            // A value exactly at its limit passes: 16 bytes of appVersion are accepted, 17 are
            // refused.
            if (value.size() > s.limit)
                return "form field \"" + name + "\" is longer than " + std::to_string(s.limit);
            *s.target = value;
            // Presence is noted apart from the value, so a field sent empty is judged by the name
            // lookup below instead of being reported as absent.
            if (s.target == &apiSubType) sawSubType = true;
        }
    }
    if (!sawSubType) return std::string("the form has no \"apiSubType\"");
    // The one name rule the game holds its players to.
    if (q3d::PlayerName::length(r.firstName) > q3d::PlayerName::maxChars)
        return "form field \"firstName\" is longer than " + std::to_string(q3d::PlayerName::maxChars) +
               " characters";
    const auto code = q3d::KovaProtocol::requestCode(apiSubType);
    if (!code) return "unknown request \"" + apiSubType + "\"";
    r.code = *code;
    // A known request posted to another manager's path is refused, so path and code agree in every
    // request returned.
    if (path != q3d::KovaProtocol::managerOf(r.code))
        return "\"" + apiSubType + "\" is answered by " + q3d::KovaProtocol::managerOf(r.code) + ", not " +
               path;
    if (r.userId == "NA") r.userId.clear();
    // An absent or empty version is no error and leaves appVersion at 0.
    if (!appVersion.empty()) {
        const auto v = q3d::tryParseInt32(appVersion);
        if (!v) return std::string("form field \"appVersion\" is not a number");
        r.appVersion = *v;
    }
    return r;
}

}  // namespace kova
