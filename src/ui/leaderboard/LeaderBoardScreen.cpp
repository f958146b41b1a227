/*
 * Fetches a leaderboard, fills the list view with it and shows the player's own rank in a sliding
 * panel. Init and the tab clicks meet in loadLeaderboard, which puts up the loader and sends the
 * request; getLeaderboardCallback applies the answer, and asks for the own rank separately when
 * the list didn't contain it. Request and dialog callbacks hold a Handle to the screen and test
 * it, because they can run after the screen is gone. isOneTimeLoaded, set by the first good
 * answer, decides whether closing a loader or dialog also leaves the page.
 */
#include "ui/leaderboard/LeaderBoardScreen.h"

#include <algorithm>

#include "app/AppManager.h"
#include "app/CountryTable.h"
#include "platform/engine/Engine.h"
#include "platform/log.h"
#include "platform/sociallogin.h"
#include "protocol/PlayerName.h"
#include "storage/Constants.h"
#include "storage/PlayerState.h"
#include "storage/SessionState.h"
#include "ui/FBScreen.h"
#include "ui/InfoDialog.h"
#include "ui/Loader.h"
#include "ui/NameChangeScreen.h"
#include "ui/ScreensManager.h"

namespace q3d {

namespace {

bool isKind(int kind) {
    return kind == LeaderBoardTypes::GLOBAL || kind == LeaderBoardTypes::FRIENDS ||
           kind == LeaderBoardTypes::WEEKLY || kind == LeaderBoardTypes::MONTHLY ||
           kind == LeaderBoardTypes::COUNTRY;
}

// The country board and unknown kinds give null, and loadLeaderboard then logs no event.
const char* analyticsEventFor(int kind) {
    switch (kind) {
        case LeaderBoardTypes::GLOBAL:
            return "Global_Leaderboard";
        case LeaderBoardTypes::FRIENDS:
            return "Freinds_Leaderboard";
        case LeaderBoardTypes::WEEKLY:
            return "Weekly_Leaderboard";
        case LeaderBoardTypes::MONTHLY:
            return "Monthly_Leaderboard";
        default:
            return nullptr;
    }
}

// The last `n` characters (whole UTF-8 characters) of a text.
std::string lastCharacters(const std::string& s, std::size_t n) {
    std::size_t at = s.size();
    while (n > 0 && at > 0) {
        --at;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so only its first byte is
        // counted. For "aé1" and n = 2 the walk counts "1", passes the second byte of "é", counts
        // its first byte and returns "é1".
        if ((static_cast<unsigned char>(s[at]) & 0xC0) != 0x80) --n;
    }
    // A text with fewer than n characters comes back whole, because the walk stops at 0.
    return s.substr(at);
}

bool isGuestName(const std::string& name) { return name.find("Guest") != std::string::npos; }

}  // namespace

void LeaderBoardScreen::Init(const ScreenData& data) {
    const LeaderboardData* record = expectScreenData<LeaderboardData>(data);
    if (!record) return;
    // (1, 1) is the field's start value and means not read yet, so a later Init keeps the offset
    // read the first time.
    if (listOrgSize == glm::vec2(1.0f, 1.0f) && lvLeaderboard) {
        listOrgSize = rectTransformOf(lvLeaderboard->gameObject()).offsetMin();
    }
    // Cleared first, so that a repeated Init doesn't leave the previous caller's onPop subscribed.
    OnPop.clear();
    if (record->onPop) OnPop.subscribe(record->onPop);
    // The tables must be built before the lookup below, which turns the profile's country into a
    // position in them.
    buildCountryTable();
    const std::string& country = playerState().userProfile.country;
    const auto at = std::find(countryNameList.begin(), countryNameList.end(), country);
    userCountryKnown = at != countryNameList.end();
    // 0 is also the position of a real country, so userCountryKnown must be tested before the
    // index is used.
    userCountryIndex = userCountryKnown ? static_cast<int>(at - countryNameList.begin()) : 0;
    ui::setText(countryText, country);
    loadLeaderboard(record->leaderboardType);
}

void LeaderBoardScreen::buildCountryTable() {
    // Names and codes are parallel lists: the position of a name is used as the index of its code,
    // so both must keep the same order and length.
    countryNameList = CountryTable::split(CountryTable::names(), '$');
    countryShortCodeList = CountryTable::split(CountryTable::codes(), ',');
    flagsList = CountryTable::split(CountryTable::flagCodes(), ',');
}

void LeaderBoardScreen::loadLeaderboard(int kind) {
    // The answer doesn't say which board it is for, so the requested kind is kept here.
    // m_leaderboardType changes only when a good answer is applied.
    currentCalledLBType = kind;
    const Handle<LeaderBoardScreen> self(this);
    if (ScreensManager* screens = ScreensManager::instance()) {
        screens->pushScreen(ScreenType::Loader, LoaderData{[self] {
                                if (self) self->onLoaderPop();
                            }});
    }
    // Set before the request goes out, so that even an answer delivered at once finds the screen
    // waiting.
    waitingForResponse = true;
    AppManager::instance().getLeaderBoard(
        std::nullopt, kind, [self](const KovaResult<std::vector<LeaderBoard>>& answer) {
            if (!self) return;
            const std::vector<LeaderBoard>* list = answer.value();
            // An answer without a value becomes an empty list, which the callback treats as a
            // failure.
            self->getLeaderboardCallback(answer.status(), list ? *list : std::vector<LeaderBoard>{});
        });
    if (const char* evt = analyticsEventFor(kind)) AppManager::instance().logAnalyticsEvents(evt, false);
}

void LeaderBoardScreen::onTabClick(int kind) {
    // A click on the board already shown is ignored, but before the first successful load it still
    // sends a request.
    if (kind == m_leaderboardType && isOneTimeLoaded) return;
    loadLeaderboard(kind);
}

void LeaderBoardScreen::onBtnFriendsClick() {
    // Without a login no request is sent; the login screen opens instead and loads the friends
    // board when it closes with a login active.
    if (!socialLogin().isLoggedIn()) {
        openFriendsLogin();
        return;
    }
    onTabClick(LeaderBoardTypes::FRIENDS);
}

void LeaderBoardScreen::openFriendsLogin() {
    const Handle<LeaderBoardScreen> self(this);
    // The screen always reports false: whether a login is active when it closes decides.
    showFacebookScreen(
        FBAction::LoginDialog,
        [self](bool) {
            if (self && socialLogin().isLoggedIn()) self->loadLeaderboard(LeaderBoardTypes::FRIENDS);
        },
        friendsLoginTitle, friendsLoginMessage);
}

void LeaderBoardScreen::pop() {
    // The wait ends first, so an answer that comes before the page is left is dropped. OnPop
    // listeners run at once, a frame before leavePage.
    waitingForResponse = false;
    OnPop.invoke();
    // The dialog or loader that asked closes after telling us; the pager turns no page while
    // one covers it, so the page is left in the next frame.
    startSequence(leaveNextFrame());
}

Task LeaderBoardScreen::leaveNextFrame() {
    co_await nextFrame();
    if (leavePage) leavePage();
}

void LeaderBoardScreen::onLoaderPop() {
    // Until a first board has loaded there is no list to return to, so closing the loader leaves
    // the page. Afterwards it just uncovers the list that is there.
    if (!isOneTimeLoaded) pop();
}

void LeaderBoardScreen::onErrorInfoDialogPop() {
    if (!isOneTimeLoaded) pop();
}

void LeaderBoardScreen::onInfoDialogPop() {
    if (!isOneTimeLoaded) pop();
}

void LeaderBoardScreen::getLeaderboardCallback(int status, const std::vector<LeaderBoard>& list) {
    ScreensManager* screens = ScreensManager::instance();
    // The loader is closed before the check below, so that a dropped answer doesn't leave it
    // covering the page.
    if (screens) screens->popScreen(ScreenType::Loader);
    if (!waitingForResponse) return;
    waitingForResponse = false;
    // A successful answer with no rows is handled as an error too, and the list on screen stays
    // untouched.
    if (status != Constants::Success || list.empty()) {
        const Handle<LeaderBoardScreen> self(this);
        if (screens) {
            screens->pushScreen(ScreenType::InfoDialog,
                                InfoData{errorTitle, errorText, true, TextAnchor::MiddleCenter, [self] {
                                             if (self) self->onErrorInfoDialogPop();
                                         }});
        }
        return;
    }
    isOneTimeLoaded = true;
    currentLBList = list;
    // The rows are cut from the end: of 1200 rows the first 1000 stay.
    if (currentLBList.size() > MaxRows) {
        log::error("Leaderboard of " + std::to_string(currentLBList.size()) + " rows cut to " +
                   std::to_string(MaxRows));
        currentLBList.resize(MaxRows);
    }
    // The type must be set before the list is filled, because populateLVLeaderboard chooses the
    // flags by it. An unknown kind leaves the tab and the type as they were.
    if (isKind(currentCalledLBType)) {
        m_leaderboardType = currentCalledLBType;
        highlightTab(m_leaderboardType);
    }
    currentCalledLBType = 0;
    populateLVLeaderboard(currentLBList);
    // showNicknamePrompt sets the flag, so a guest is asked once in the life of this screen
    // object, not at every tab change.
    if (isGuestName(playerState().userProfile.firstName) && !isNameChangedScreenShown) showNicknamePrompt();
    userOwnLBType = m_leaderboardType;
    // The friends board gets no own-rank panel; populateLVLeaderboard has already hidden the one
    // of the previous board.
    if (m_leaderboardType == LeaderBoardTypes::FRIENDS) return;
    // The fill found the player's own row, so its rank is shown from there and no second request
    // is needed.
    if (showOfflinePlayerRank && !userOwnLB.empty()) {
        showOwnRank(userOwnLB.back());
        return;
    }
    waitingForResponse = true;
    const Handle<LeaderBoardScreen> self(this);
    AppManager::instance().getOwnLeaderBoard(
        std::nullopt, m_leaderboardType, [self](const KovaResult<LeaderBoard>& answer) {
            if (!self) return;
            const LeaderBoard* entry = answer.value();
            self->getMyLeaderBoardRankCallback(answer.status(),
                                               entry ? std::optional<LeaderBoard>(*entry) : std::nullopt);
        });
}

void LeaderBoardScreen::highlightTab(int kind) {
    // This order must match that of LBTypeButtons, since button i stands for kinds[i]. The loop
    // ends at the shorter of the two.
    const int kinds[] = {LeaderBoardTypes::GLOBAL, LeaderBoardTypes::FRIENDS, LeaderBoardTypes::WEEKLY,
                         LeaderBoardTypes::MONTHLY, LeaderBoardTypes::COUNTRY};
    for (std::size_t i = 0; i < LBTypeButtons.size() && i < std::size(kinds); ++i) {
        Button* b = LBTypeButtons[i].get();
        if (!b) continue;
        const bool selected = kinds[i] == kind;
        // The selected tab can't be pressed again until another board is shown.
        b->interactable = !selected;
        if (Image* img = b->gameObject().getComponent<Image>()) {
            img->sprite = selected ? selectedSprite : unselectedSprite;
            img->color = selected ? selectedColor : unselectedColor;
        }
    }
}

std::string LeaderBoardScreen::displayName(const std::string& firstName, bool viewerIsDeveloper) {
    // For most viewers "Guest123456" becomes "Guest... 3456"; a developer sees the full name.
    if (isGuestName(firstName) && !viewerIsDeveloper) return "Guest... " + lastCharacters(firstName, 4);
    return firstName;
}

Sprite LeaderBoardScreen::flagFor(const std::string& code) const {
    if (!code.empty() && std::find(flagsList.begin(), flagsList.end(), code) != flagsList.end())
        return Sprite::picture(CountryTable::flagPicture(code));
    return flagSprite;
}

Sprite LeaderBoardScreen::ownFlag() const {
    // A profile country outside the table has no flag of its own (not the first country's).
    if (!userCountryKnown || userCountryIndex >= static_cast<int>(countryShortCodeList.size()))
        return flagSprite;
    return flagFor(countryShortCodeList[static_cast<std::size_t>(userCountryIndex)]);
}

void LeaderBoardScreen::populateLVLeaderboard(const std::vector<LeaderBoard>& entries) {
    ListViewManager* list = lvLeaderboard.get();
    if (!list) return;
    // The row count goes in before the rows, because the list prepares its row objects from it.
    // The delayed mode queues the rows past the first batch until itemsCompleted.
    list->initListviewManager(static_cast<int>(entries.size()), true);
    // The panel and the flag belong to the previous board and are reset before the loop looks for
    // the player's row in the new one.
    hideOwnRank();
    showOfflinePlayerRank = false;
    const UserProfile& me = playerState().userProfile;
    const bool developer = sessionState().isDeveloperUser;
    const bool loggedIn = socialLogin().isLoggedIn();
    const Sprite mine = ownFlag();
    // Places are counted from 1 in list order; the row shows this number, not the rank the backend
    // sent.
    int number = 0;
    for (const LeaderBoard& source : entries) {
        LeaderBoard entry = source;
        ++number;
        std::string name = displayName(entry.firstName, developer);
        ListViewItemDesc row;
        // An empty own id is ruled out first, since it would match entries that have no id.
        if (!me.userId.empty() && entry.userId == me.userId) {
            // Only a guest without a login is renamed; a logged-in player or one with a chosen
            // name keeps it.
            if (!loggedIn && isGuestName(entry.firstName)) {
                entry.firstName = "YOU";
                name = "YOU";
            }
            // An own row without a usable rank still has its place in the list.
            if (entry.rank < 1) entry.rank = number;
            showOfflinePlayerRank = true;
            // Replaces the entry of the earlier board. getLeaderboardCallback reads it back when
            // showOfflinePlayerRank is set.
            userOwnLB = {entry};
            row.backgroundColor = ownRowColor;
        }
        row.rowIndex = std::to_string(number);
        row.leftText1 = name;
        row.leftText2 = entry.score;
        row.hiddenField1 = entry.userId;
        // The country board puts the player's own flag on every row and doesn't look at the
        // entry's country.
        if (m_leaderboardType == LeaderBoardTypes::COUNTRY) {
            row.leftImage2Sprite = mine;
        } else {
            // The flag is found in steps: country name to position, position to short code, code
            // to picture. A name outside the table gets flagSprite.
            const auto at = std::find(countryNameList.begin(), countryNameList.end(), entry.country);
            row.leftImage2Sprite =
                at == countryNameList.end()
                    ? flagSprite
                    : flagFor(countryShortCodeList[static_cast<std::size_t>(at - countryNameList.begin())]);
        }
        list->addItem(row);
    }
    list->scrollToTop();
    // Must follow the last addItem, because it starts the delayed fill of the queued rows.
    list->itemsCompleted();
}

void LeaderBoardScreen::getMyLeaderBoardRankCallback(int status, const std::optional<LeaderBoard>& entry) {
    if (!waitingForResponse && m_leaderboardType != userOwnLBType) return;
    waitingForResponse = false;
    if (status != Constants::Success || !entry) return;
    // Ranks start at 1. A lower one is logged and the panel stays hidden.
    if (entry->rank < 1) {
        log::error("Own leaderboard row without a rank: " + std::to_string(entry->rank));
        return;
    }
    showOwnRank(*entry);
}

void LeaderBoardScreen::showOwnRank(const LeaderBoard& entry) {
    // When the rank comes from the list, entry is itself the element held in userOwnLB; the braces
    // copy it before the vector is overwritten.
    userOwnLB = {entry};
    if (ListviewItem* row = userLB.get()) {
        ListViewItemDesc desc;
        desc.leftText1 = "Your rank: " + std::to_string(entry.rank);
        desc.leftText2 = entry.score;
        desc.leftImage2Sprite = ownFlag();
        desc.hiddenField1 = entry.userId;
        row->fill(desc, lvLeaderboard ? lvLeaderboard->playerPlaceHolder : Sprite{});
    }
    GameObject* panel = userLBPanel.get();
    const GameObject* rest = userLBFinalPos.get();
    if (!panel || !rest) return;
    // The slide starts from where the panel is now, normally hiddenPanelY, and changes only y; x
    // and z are kept.
    engine().tweens().kill(*panel);
    const glm::vec3 from = panel->localPosition();
    engine()
        .tweens()
        .moveLocal(*panel, {from.x, rest->localPosition().y, from.z}, slideSeconds)
        .ease(Ease::OutElastic)
        .overshoot(0.1f)
        .period(0.5f);
}

void LeaderBoardScreen::hideOwnRank() {
    if (GameObject* panel = userLBPanel.get()) {
        // Without this a slide still running would bring the panel back up after it was parked.
        engine().tweens().kill(*panel);
        panel->setLocalPosition({0.0f, hiddenPanelY, 0.0f});
    }
}

void LeaderBoardScreen::showNicknamePrompt() {
    // Set before the push, and also when there is no screens manager, so the prompt isn't tried
    // again on the next load.
    isNameChangedScreenShown = true;
    if (ScreensManager* screens = ScreensManager::instance()) {
        screens->pushScreen(ScreenType::NameChangeScreen,
                            NameChangeScreenData{.placeHolder = nicknamePlaceholder,
                                                 .minCharLimit = static_cast<int>(PlayerName::minChars),
                                                 .maxCharLimit = static_cast<int>(PlayerName::maxChars),
                                                 .invalidVals = {nicknamePlaceholder},
                                                 .onSave = {},
                                                 .inputFieldText = ""});
    }
}

}  // namespace q3d
