/*
 * Holds the wording of dialogs, buttons and policy pages as compile-time string constants, grouped
 * by nested structs that serve only as name scopes. The strings are literals with static lifetime,
 * so a pointer to one stays valid for the whole run and must not be freed or written through. Long
 * texts are split over several literals that the compiler joins with nothing in between, so each
 * piece has to carry its own space at the seam. Line breaks the player sees come only from the \n
 * marks, not from how the source is wrapped.
 */
#pragma once
// The fixed texts screens show, exactly as the player reads them.
namespace q3d {

struct Texts {
    static constexpr const char* noInternetMsg =
        "There Seems to be a Connectivity Issue.\nPlease, check your Internet Connection and try again.";
    static constexpr const char* fbLoginFailTitle = "FACEBOOK LOGIN FAILED";
    static constexpr const char* fbLoginFailMsg = "Oops! Something went wrong :( \n Please, try again.";
    static constexpr const char* welcome = "Welcome";
    // "xxx" is replaced by the limit.
    static constexpr const char* inputDlgMinSizeErrorMsg = "Minimum xxx characters";
    // Uses the same placeholder as the minimum message: with a limit of 12 it reads "Name should
    // not have more than 12 characters". A new wording must keep the xxx, or the number has no
    // place to go.
    static constexpr const char* inputDlgMaxSizeErrorMsg = "Name should not have more than xxx characters";
    static constexpr const char* inputDlgInvalidErrorMsg = "This value is invalid";
    static constexpr const char* quitTitle = "QUIT";
    static constexpr const char* quitMsg = "Do you want to quit the game?";
    // Kept apart from the invalid-value message: this one tells the player that the name was
    // turned down and asks for another.
    static constexpr const char* inputDlgRefusedErrorMsg =
        "This name was refused. Please choose another one.";

    struct ButtonsTexts {
        static constexpr const char* ok = "Ok";
        static constexpr const char* fbLogin = "Facebook Login";
        static constexpr const char* cancel = "Cancel";
        static constexpr const char* quit = "Quit";
        static constexpr const char* stay = "Play on";
    };

    struct TitlesTexts {
        // Differs from Texts::welcome in its capitals, so swapping the two changes what the player
        // sees.
        static constexpr const char* welcomeTitle = "WELCOME";
        static constexpr const char* nameChangeTitle = "Your Name";
    };

    // The texts are grouped by action: request, delete, hide, show, and consent on or off. Each
    // action has a title, an explanation and a confirming label. Hide, show and both consent
    // changes also have a success text; a request has the subject and body of a mail instead, and
    // deletion has the closing notice in noDataText.
    struct PolicyContents {
        static constexpr const char* requestTitle = "Request Your Data";
        static constexpr const char* deleteTitle = "Delete Your Data";
        static constexpr const char* hideTitle = "Hide Your Data";
        static constexpr const char* showTitle = "Show Your Data";
        static constexpr const char* consentTurnOFFTitle = "Turn Off Consent";
        static constexpr const char* consentTurnONTitle = "Turn On Consent";
        // Promises delivery by email within 2 working days, so the wording must change together
        // with the way requests are handled.
        static constexpr const char* requestInfoText =
            "You will receive your Game User Data that has been stored on our servers via email.\nYour Game "
            "Data will "
            "be emailed to you within 2 working days.\nPlease confirm and email us if you want to request "
            "your data.";
        // Tells the player that play is impossible until a reinstall. noDataText repeats this
        // after the deletion, so keep the two in step.
        static constexpr const char* deleteInfoText =
            "BEWARE! This will permanently delete all your game data from the game and its servers.\nYou "
            "will not be "
            "able to play the game, until you reinstall it. \nPlease, confirm if you want to delete your "
            "data "
            "permanently.";
        static constexpr const char* hideInfoText =
            "Your Profile visibility will be hidden from all the game users.\nNeither you nor anyone else "
            "will be able "
            "to view your scores in game leaderboards.\nPlease, confirm if you want to hide your data.";
        // The counterpart of hideInfoText: hiding takes the scores from the player's own view as
        // well as from others, and this text promises both back.
        static constexpr const char* showInfoText =
            "Your Profile will be visible to all users in game Leaderboards.\nYou will also be able to view "
            "your "
            "scores in game leaderboards now.\nPlease, confirm if you want to show your data.";
        static constexpr const char* consentTurnONInfoText =
            "Any Data shared with 3rd party (such as an ad quality controller or an advertiser) is to ensure "
            "you "
            "receive high quality content that is relevant to you.";
        // Opens with the same sentence as the turn-on text, then adds the question and the note on
        // the number of advertisements. An edit to the shared sentence belongs in both.
        static constexpr const char* consentTurnOFFInfoText =
            "Any Data shared with 3rd party (such as an ad quality controller or an advertiser) is to ensure "
            "you "
            "receive high quality content that is relevant to you. Do you realy want to turn it OFF?\nNote: "
            "Consent "
            "status does not affect the number of advertisements you will see, only content.\nThank You.";
        // The double \n leaves an empty line, which sets the first words off as a heading;
        // showSuccessText is built the same way.
        static constexpr const char* hideSuccessText =
            "Visibility disabled!\n\nYour Profile and Game Data are No longer visible to anyone now!\nYour "
            "Name will "
            "No longer appear in leaderboards.";
        static constexpr const char* showSuccessText =
            "Visibility enabled!\n\nYour Profile and Game Data are visible to everyone in the game "
            "now.\nYour Name "
            "will be visible in leaderboards now.";
        static constexpr const char* consetONSuccessText =
            "Consent settings turned ON Successfully. You can Turn ON/OFF this feature any time from your "
            "settings.";
        // Differs from the turned-on text in one word only, OFF for ON, so edit the two together.
        static constexpr const char* consetOFFSuccessText =
            "Consent settings turned OFF Successfully. You can Turn ON/OFF this feature any time from your "
            "settings.";
        static constexpr const char* noDataText =
            "Your game data has been deleted permanently as per your request.\nIn order to play the game "
            "again, "
            "please un-install and re-install the game.\nThank You.";
        // The six confirming labels read the same but are separate constants: changing one leaves
        // the other five as they are.
        static constexpr const char* requestYesBtn = "Confirm";
        static constexpr const char* deleteYesBtn = "Confirm";
        static constexpr const char* hideYesBtn = "Confirm";
        static constexpr const char* showYesBtn = "Confirm";
        static constexpr const char* consentStatusTurnONBtn = "Confirm";
        static constexpr const char* consentStatusTurnOFFBtn = "Confirm";
        static constexpr const char* requestNoBtn = "Cancel";
        static constexpr const char* deleteNoBtn = "Cancel";
        static constexpr const char* hideNoBtn = "Cancel";
        // Contains the game's name as plain text, so a renamed game needs this line changed by
        // hand.
        static constexpr const char* requestMailSubject = "Request for Quillo 3D Game Data";
        static constexpr const char* requestMailText = "Kindly, E-mail me my game data.";
    };
};

}  // namespace q3d
