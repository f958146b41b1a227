/*
 * Checks the mail links built for a data request and for contacting support, down to the last
 * escaped character. Both builders take a version, an id and a platform and put them in the
 * subject, where the platform appears as the number from platformCode. Awkward text has to arrive
 * there in the form escapeUrlText gives it, without starting a new field in the link.
 */
#include <gtest/gtest.h>

#include "ui/DataRightsMail.h"

namespace q3d {
namespace {

constexpr const char* kSupport = "support@quillo3d.example";

TEST(DataRightsMailTest, TheRequestAndContactAddressesAreExactlyTheOnesSupportReads) {
    const MailRef ref{"1.0.0", "u-42", "android"};
    EXPECT_EQ(
        dataRequestMailUrl(ref, kSupport),
        "mailto:support@quillo3d.example?subject=Request%20for%20Quillo%203D%20Game%20Data%20v1.0.0%2C%20%28"
        "Ref%3A%20u-42%29%2C%20100&body=Quillo%203D%20team%2C%0A%09%20Kindly%2C%20E-mail%20me%20my%20game%20"
        "data.");
    EXPECT_EQ(
        contactUsMailUrl(ref, kSupport),
        "mailto:support@quillo3d.example?subject=User%20feedback%20on%20Quillo%203D%20v1.0.0%2C%20%28Ref%3A"
        "%20u-42%29%2C%20100&body=Quillo%203D%20team%2C");
}

TEST(DataRightsMailTest, EveryPlatformButAndroidHasTheCode200) {
    EXPECT_EQ(platformCode("android"), 100);
    EXPECT_EQ(platformCode("ios"), 200);
    EXPECT_EQ(platformCode("linux"), 200);
    EXPECT_EQ(platformCode(""), 200);
    // For ios the subject ends in 200, so the escaped comma and space and the number stand
    // directly before the body field.
    const std::string url = contactUsMailUrl({"2.1", "p", "ios"}, kSupport);
    EXPECT_NE(url.find("%2C%20200&body="), std::string::npos) << url;
}

// Whatever an id or a version holds, it stays inside the subject: no space, quote, "&", "?",
// "#", line break or option-like text survives unescaped, and non-ASCII goes byte by byte.
TEST(DataRightsMailTest, IdsAndVersionsWithSpecialCharactersAreEscapedIntoTheSubject) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"a b", "a%20b"},
        {"\"quoted\" 'single'", "%22quoted%22%20%27single%27"},
        {"x&body=evil?cc=a@b#frag", "x%26body%3Devil%3Fcc%3Da%40b%23frag"},
        {"line\nbreak\r\t", "line%0Abreak%0D%09"},
        {"100%", "100%25"},
        {"plus+sign", "plus%2Bsign"},
        {"Zoë 名", "Zo%C3%AB%20%E5%90%8D"},
        {"$(rm -rf ~);`id`|", "%24%28rm%20-rf%20~%29%3B%60id%60%7C"},
        {"safe-._~AZaz09", "safe-._~AZaz09"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapeUrlText(c.text), c.escaped) << c.text;
        const std::string url = dataRequestMailUrl({c.text, c.text, "android"}, kSupport);
        // Cuts out what lies between the two field names; 9 is the length of "?subject=".
        const std::string subject =
            url.substr(url.find("?subject=") + 9, url.find("&body=") - url.find("?subject=") - 9);
        // "%" is not in this list, because the escapes themselves start with it.
        EXPECT_EQ(subject.find_first_of(" \"'&?#\n\r+"), std::string::npos) << url;
        EXPECT_NE(subject.find(c.escaped), std::string::npos) << url;
        // When the first and the last match are the same place there is one body field, even for
        // the case whose text itself holds "&body=".
        EXPECT_EQ(url.find("&body="), url.rfind("&body=")) << "the id added a field: " << url;
    }
}

}  // namespace
}  // namespace q3d
