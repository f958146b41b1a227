/*
 * Holds a single pair of Apple id and token for the whole process. A later keep replaces the pair,
 * proving answers only for exactly the id kept, and a process reset empties it.
 */
#include "app/AppleIdentityToken.h"

#include "platform/process_reset.h"

namespace q3d::AppleIdentityToken {
namespace {

struct Kept {
    std::string appleUserId;
    std::string token;
};

Kept& kept() {
    static Kept k;
    return k;
}

// A new run has signed in with nothing yet.
const ProcessResetJoin joinedAppleToken(ResetLayer::App, "AppleIdentityToken", [] { kept() = {}; });

}  // namespace

void keep(const std::string& appleUserId, const std::string& token) { kept() = {appleUserId, token}; }

std::string proving(const std::string& appleUserId) {
    const Kept& k = kept();
    return !appleUserId.empty() && k.appleUserId == appleUserId ? k.token : "";
}

}  // namespace q3d::AppleIdentityToken
