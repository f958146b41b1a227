/*
 * Builds the mailto links of the privacy page from a player reference and the support address.
 * Both link builders append the same reference to their subject, then pass subject and body to one
 * helper that escapes them. The reference is a parameter, so the links depend on session and
 * player only through currentMailRef.
 */
#include "ui/DataRightsMail.h"

#include "storage/PlayerState.h"
#include "storage/SessionState.h"
#include "ui/Texts.h"

namespace q3d {
namespace {

// Version "1.4.2", id "u7" and os "android" give " v1.4.2, (Ref: u7), 100". The leading space
// separates it from the subject text before it.
std::string reference(const MailRef& ref) {
    std::string text = " v";
    text += ref.appVersion;
    text += ", (Ref: ";
    text += ref.userId;
    text += "), ";
    text += std::to_string(platformCode(ref.os));
    return text;
}

// Takes subject and body unescaped, since escaping them beforehand would turn each "%" into "%25".
// The address goes in as it stands.
std::string mailto(const std::string& address, const std::string& subject, const std::string& body) {
    std::string url = "mailto:";
    url += address;
    url += "?subject=";
    url += escapeUrlText(subject);
    url += "&body=";
    url += escapeUrlText(body);
    return url;
}

}  // namespace

MailRef currentMailRef() {
    return {sessionState().AppVersion, playerState().userProfile.userId, sessionState().os};
}

int platformCode(const std::string& os) { return os == "android" ? 100 : 200; }

std::string escapeUrlText(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte above 0x7F would be negative and the shift below would
        // index before the start of the hex table.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            // The high four bits give the first digit, the low four the second: a line break, byte
            // 0x0A, becomes "%0A".
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

std::string dataRequestMailUrl(const MailRef& ref, const std::string& supportEmail) {
    std::string subject = Texts::PolicyContents::requestMailSubject;
    subject += reference(ref);
    std::string body = "Quillo 3D team,\n\t ";
    body += Texts::PolicyContents::requestMailText;
    return mailto(supportEmail, subject, body);
}

std::string contactUsMailUrl(const MailRef& ref, const std::string& supportEmail) {
    std::string subject = "User feedback on Quillo 3D";
    subject += reference(ref);
    return mailto(supportEmail, subject, "Quillo 3D team,");
}

}  // namespace q3d
