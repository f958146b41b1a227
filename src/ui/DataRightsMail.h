#pragma once
// The mail addresses of the privacy page: a request for a copy of the player's data and a
// message to the maker, both to the support mailbox of the deployment configuration. The
// subject carries the version, the player's id and the platform code so support can find the
// player; subject and body are escaped for a URL (spaces as "%20"), so nothing in the id or
// the version can end the address or add to it.
#include <string>
#include <string_view>

namespace q3d {

struct MailRef {
    std::string appVersion;
    std::string userId;
    std::string os;  // "android" gives the platform code 100, any other platform 200
};

// The current player's reference (playerState()).
MailRef currentMailRef();
int platformCode(const std::string& os);
// Every byte outside A-Z, a-z, 0-9 and "-._~" as "%XX" (upper-case hex, UTF-8 bytes one by one).
std::string escapeUrlText(std::string_view text);

std::string dataRequestMailUrl(const MailRef& ref, const std::string& supportEmail);
std::string contactUsMailUrl(const MailRef& ref, const std::string& supportEmail);

}  // namespace q3d
