#pragma once
// The credentials the backend issued to this device's players, one per userId, kept in the
// preference store beside the profile. A credential is the device's proof that it may read
// and change that player's data; it is sent with every request and never logged. The logout
// wipe removes them with the rest of the player's preferences.
#include <string>

namespace q3d {

struct BackendCredentials {
    // The store holds no more than this many players (a device links onto few accounts).
    static constexpr std::size_t Kept = 8;

    // "" when the backend has issued none to userId on this device.
    static std::string of(const std::string& userId);
    // Keeps a credential and writes it to disk at once: a lost one locks the device out of
    // its player for good.
    static void remember(const std::string& userId, const std::string& credential);
};

}  // namespace q3d
