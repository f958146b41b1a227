#pragma once
// The words of the privacy notice shown before the first game where privacy rules apply.
#include <string>

namespace q3d {

struct PrivacyNoticeText {
    static constexpr const char* title = "Your Privacy";
    static constexpr const char* acceptButton = "Accept";
    static constexpr const char* privacyPolicyButton = "Privacy Policy";
    static constexpr const char* termsButton = "Terms of Service";
    // The notice body; supportEmail is where players exercise their rights.
    static std::string body(const std::string& supportEmail);
};

}  // namespace q3d
