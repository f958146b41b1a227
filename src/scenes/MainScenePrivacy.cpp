// The information page: a card with the policy and terms, the data-rights buttons (shown to
// players under a privacy rule), contact, the developer buttons and the version.
#include "gameplay/home/PrivacySettings.h"
#include "scenes/MainSceneParts.h"
#include "ui/DialogParts.h"
#include "ui/Texts.h"

namespace q3d {
namespace {

// What the nested stacks leave of the 940 wide card: 940 less 2 x 18 for the card and 2 x 62 for
// the rows is 780. Change the paddings and this together.
constexpr float kPrivacyRowWidth = 780.0f;
constexpr float kPrivacyRowHeight = 124.0f;

Button& rowButton(GameObject& rows, const std::string& text, const glm::vec4& color, const char* name,
                  std::function<void()> onClick) {
    Button& b = ui::button(rows, text, std::move(onClick), ui::at(0, 0, kPrivacyRowWidth, kPrivacyRowHeight),
                           {.color = color, .fontSize = 50.0f});
    b.gameObject().setName(name);
    return b;
}

// Two half-width buttons side by side on one row.
GameObject& pairRow(GameObject& rows, const char* rowName) {
    return ui::element(rows, rowName, ui::at(0, 0, kPrivacyRowWidth, kPrivacyRowHeight));
}

// The gap of 30 comes out of the row width first: half is (780 - 30) / 2 = 375 and the centres sit
// at -202.5 and 202.5. The left button spans -390 to -15 and the right one 15 to 390, flush with
// the row's ends.
void halfButton(GameObject& row, bool left, const std::string& text, const glm::vec4& color, const char* name,
                std::function<void()> onClick) {
    const float half = (kPrivacyRowWidth - 30.0f) / 2.0f;
    ui::button(row, text, std::move(onClick),
               ui::at(left ? -(half + 30.0f) / 2.0f : (half + 30.0f) / 2.0f, 0, half, kPrivacyRowHeight),
               {.color = color, .fontSize = 44.0f})
        .gameObject()
        .setName(name);
}

}  // namespace

// The component is added before any widget, because the button callbacks and the gdpr helper need
// it while the rows are built.
Handle<PrivacySettings> buildPrivacyPage(GameObject& page) {
    PrivacySettings& privacy = page.addComponent<PrivacySettings>();
    const Handle<PrivacySettings> p(&privacy);
    // The callback holds the handle and tests it on every press, so a press does nothing once the
    // handle is empty.
    const auto call = [p](void (PrivacySettings::*fn)()) {
        return [p, fn] {
            if (p) (p.get()->*fn)();
        };
    };
    GameObject& card = dialogCard(page, {940.0f, 1300.0f}, privacy.titleText);
    page.find("Backdrop")->setActive(false);  // a page, not a dialog
    ui::setText(privacy.titleText, "Privacy Settings");
    privacy.dialogPanel = Handle<GameObject>(&card);
    stackChildren(card, 18.0f, 18.0f, 18.0f, 0.0f);
    GameObject& rows = ui::element(card, "Rows", ui::at(0, 0, kPrivacyRowWidth, 900));
    stackChildren(rows, 62.0f, 36.0f, 0.0f, 22.0f);

    GameObject& links = pairRow(rows, "PolicyRow");
    halfButton(links, true, "Privacy Policy", ui::colors::blue, homeNames::privacyPolicy,
               call(&PrivacySettings::onBtnPrivatePolicy));
    halfButton(links, false, "Terms of Service", ui::colors::blue, homeNames::terms,
               call(&PrivacySettings::onBtnTerms));

    using PC = Texts::PolicyContents;
    // Keeps the button's whole object, so the rows of this group can be shown or hidden together.
    const auto gdpr = [&privacy](Button& b) { privacy.GDPRBtns.emplace_back(&b.gameObject()); };
    gdpr(rowButton(rows, PC::requestTitle, ui::colors::green, homeNames::requestData,
                   call(&PrivacySettings::onBtnRequestData)));
    gdpr(rowButton(rows, PC::deleteTitle, ui::colors::red, homeNames::deleteData,
                   call(&PrivacySettings::onBtnDeleteClick)));
    Button& hide = rowButton(rows, PC::hideTitle, ui::colors::purple, homeNames::hideData,
                             call(&PrivacySettings::onBtnHideAndShowData));
    // The label is kept next to the button, so PrivacySettings can reach the caption as well;
    // consent gets the same treatment.
    privacy.btnHideText = hide.label;
    gdpr(hide);
    Button& consent = rowButton(rows, PC::consentTurnOFFTitle, ui::colors::orange, homeNames::consent,
                                call(&PrivacySettings::onBtnTargetAds));
    privacy.btnConsentText = consent.label;
    gdpr(consent);
    rowButton(rows, "Contact Us", ui::colors::blue, homeNames::contactUs,
              call(&PrivacySettings::onBtnContactUs));

    GameObject& dev = pairRow(rows, "PrivacyDevRow");
    halfButton(dev, true, "Test Crash", ui::colors::purple, homeNames::privacyTestCrash,
               call(&PrivacySettings::onBtnTestCrashException));
    halfButton(dev, false, "Ad Networks", ui::colors::purple, homeNames::privacyAdNetworks,
               call(&PrivacySettings::onBtnDebugAdsNetworks));
    // The row is listed, not its two buttons, so switching this one object covers both.
    privacy.developerBtns.emplace_back(&dev);

    // A child of the card and not of the rows, so it is stacked apart from them. It starts empty
    // and is reached through versionText.
    Text& version =
        ui::label(card, "", 36.0f, TextAnchor::MiddleCenter, ui::at(0, 0, 600, 80), ui::colors::inkSoft);
    privacy.versionText = Handle<Text>(&version);
    return p;
}

}  // namespace q3d
