/*
 * Assembles the notice body as one string, with the support address set into the middle of
 * otherwise fixed text. The body relies on its screen for two things: it tells the player to tap
 * Accept, the label held in acceptButton, and it says that both policies are linked below.
 */
#include "ui/PrivacyNoticeText.h"

namespace q3d {

// The address goes in exactly as given, without a check, so an empty one leaves a gap after "write
// to us at".
std::string PrivacyNoticeText::body(const std::string& supportEmail) {
    // Neighbouring literals are joined by the compiler with nothing between them, so each piece
    // that continues a sentence must end in its own space. Line breaks in the source do not show:
    // "\n" ends a line and a "\n" alone makes the blank line between sections. The two plus signs
    // work because supportEmail is a std::string; two bare literals could not be added that way.
    return "Thanks for playing Quillo 3D! We are a small team, and we want you to know exactly what the game "
           "collects, why, and what you can do about it. Please read this before you start.\n"
           "\n"
           "WHAT WE COLLECT\n"
           "- Device facts: your device model, operating system and version, screen size, language, an "
           "identifier the game creates for your copy of the game, and your country and region, worked out "
           "from your internet address (we do not keep the address itself).\n"
           "- Play sessions: when you open and close the game, the levels you play, win and lose, your "
           "stars, "
           "lives, boosters and diamonds, and reports when the game crashes.\n"
           "- Advertising identifiers: the advertising ID of your device, which our advertising partners use "
           "to choose, show and count the ads you see.\n"
           "- If you choose to link a Facebook or Apple account: your name, profile picture and account ID.\n"
           "\n"
           "WHY WE COLLECT IT\n"
           "- To save your progress and bring it back if you change phones.\n"
           "- To show your name and score in the leaderboards.\n"
           "- To find and fix bugs and to keep levels fair and fun.\n"
           "- To show ads, which keep Quillo 3D free. With your consent the ads can match your interests; "
           "without it you see the same number of ads, just not personalised ones.\n"
           "\n"
           "WHO SEES IT\n"
           "Our servers, and the partners who help us run the game: hosting, analytics, crash reporting and "
           "advertising. Each receives only what it needs for its job. We never sell your personal data.\n"
           "\n"
           "YOUR RIGHTS\n"
           "You can ask for a copy of your data, have it corrected or deleted, hide your profile from the "
           "leaderboards, and switch personalised ads off at any time. Most of this takes one tap on the "
           "Privacy page in the game's settings. You can also write to us at " +
           supportEmail +
           " and we will answer within a few working days. If you are not happy with our answer, you may "
           "complain to the data protection authority of your country.\n"
           "\n"
           "CHILDREN\n"
           "Quillo 3D is not meant for children under 16, and we do not knowingly collect their data.\n"
           "\n"
           "By tapping Accept you confirm that you have read this notice and agree to our Terms of Service "
           "and "
           "Privacy Policy, both linked below.";
}

}  // namespace q3d
