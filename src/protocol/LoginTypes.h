/*
 * Text codes for how a player is signed in; a new guest starts with Non.
 */
#pragma once
// Values of UserProfile.loginType.
namespace q3d {

struct LoginTypes {
    static constexpr const char* Non = "NA";
    static constexpr const char* Facebook = "FB";
    static constexpr const char* Apple = "APPLE";
    static constexpr const char* Google = "GOOGLE";
};

}  // namespace q3d
