/*
 * Integer keys that name single rows of the feature configuration, plus the boundary above which
 * codes mean months.
 */
#pragma once
// Feature codes: the key of a FeaturesConfig row. The server clock row (-1) and the
// daily-reward months (201600 and above) have no constant of their own.
namespace q3d {

// These numbers are matched against FeaturesConfig.type, the table's primary key, so changing one
// points its users at another row. A new code must differ from the others and stay below the month
// range.
struct FeaturesTypes {
    // Also the type of a default-constructed FeaturesConfig, so an unfilled row cannot be told
    // from this one by its code.
    static constexpr int REWARDED_ADS = 0;
    static constexpr int BANNERS_ADS = 5;
    static constexpr int INTERSTITIAL_ADS = 19;
    static constexpr int DAILY_REWARD = 30;
    static constexpr int FACEBOOK_LOGIN = 40;
    static constexpr int FACEBOOK_INVITE = 41;
    static constexpr int FACEBOOK_LIKE = 42;
    static constexpr int SHARE = 43;
    static constexpr int APP_REVIEW = 50;
    static constexpr int INFO_POPUP = 51;
    static constexpr int ACTION = 52;
    static constexpr int GIFTS = 60;
    static constexpr int IPBasedLocation = 70;
    static constexpr int MergeTextAnim = 80;
    static constexpr int MergeDiamondAnim = 81;
    static constexpr int RewardDef = 105;
    static constexpr int SqlsDef = 109;
    // Inside this struct the plain name FeaturesConfig means this number and hides the row type of
    // the same name.
    static constexpr int FeaturesConfig = 113;
    static constexpr int LEAD = 115;
    static constexpr int UserProgress = 117;
    static constexpr int MyRankOnLevelBrowser = 120;
    static constexpr int UpdateUserProfile = 201;
    static constexpr int GameUIAdsRefreshSchTime = 300;
    static constexpr int UploadNonFBUsersProgress = 302;
    static constexpr int DoCrashOnTestUser = 399;
    static constexpr int InAppNotiDef = 400;
    static constexpr int UserSession = 600;
    static constexpr int UploadConnMatrix = 610;
    static constexpr int ColorThemes = 700;
    static constexpr int PiecesProbabs = 810;
    static constexpr int SPLASH_MSG = 900;
    static constexpr int PellarFbProfile = 999;
    static constexpr int POWER_UPS = 1100;
    static constexpr int DAILY_QUEST = 1200;

    // Negative, so a "greater than LastNonMonthCode" test leaves the clock row out.
    static constexpr int ServerClock = -1;
    // Rows above this code are daily-reward months.
    static constexpr int LastNonMonthCode = 201599;
};

}  // namespace q3d
