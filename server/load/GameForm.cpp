#include "GameForm.h"

#include "protocol/FormFields.h"

namespace kova::load {

using q3d::FormFields;

q3d::HttpFields gameForm(const std::string& apiSubType, const std::string& data, const std::string& userId,
                         const std::string& facebookId, const std::string& token,
                         const std::string& credential) {
    q3d::HttpFields f{{FormFields::data, data},        {FormFields::apiSubType, apiSubType},
                      {FormFields::userId, userId},    {FormFields::firstName, "Guest 1"},
                      {FormFields::country, "Canada"}, {FormFields::pushDeviceToken, ""},
                      {FormFields::appVersion, "100"}, {FormFields::os, "android"}};
    if (!facebookId.empty()) {
        f.insert(f.end(), {{FormFields::loginType, "FB"},
                           {FormFields::fbAccessToken, token},
                           {FormFields::facebookId, facebookId},
                           {FormFields::emailId, ""}});
    } else {
        f.insert(f.end(), {{FormFields::loginType, "NA"},
                           {FormFields::emailId, "NA"},
                           {FormFields::fbAccessToken, ""},
                           {FormFields::facebookId, ""}});
    }
    f.emplace_back(FormFields::appId, "quillo");
    if (!credential.empty()) f.emplace_back(FormFields::credential, credential);
    return f;
}

q3d::HttpFields withAppleLogin(q3d::HttpFields form, const std::string& appleId,
                               const std::string& identityToken) {
    for (auto& [name, value] : form) {
        if (name == FormFields::loginType) value = "APPLE";
        if (name == FormFields::emailId) value = appleId;
    }
    if (!identityToken.empty()) form.emplace_back(FormFields::appleIdentityToken, identityToken);
    return form;
}

}  // namespace kova::load
