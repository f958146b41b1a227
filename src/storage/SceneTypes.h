/*
 * A set of compile-time text constants without state or behaviour. They are plain C strings, so
 * compare them by content, through std::string, std::string_view or strcmp: == on two const char*
 * compares addresses, and a name that arrives as a copy would not match.
 */
#pragma once
// Screen names for the scene-change notification; the game raises only SPLASH.
namespace q3d {

struct SceneTypes {
    static constexpr const char* HOME = "HOME";
    static constexpr const char* LEVEL_BROWSER = "LEVEL_BROWSER";
    static constexpr const char* FRIEND_CHALLENGE = "FRIEND_CHALLENGE";
    static constexpr const char* DAILY_CHALLENGE = "DAILY_CHALLENGE";
    static constexpr const char* GAME_PACKS = "GAME_PACKS";
    static constexpr const char* USER_PROFILE = "USER_PROFILE";
    static constexpr const char* FRIEND_PROFILE = "FRIEND_PROFILE";
    static constexpr const char* INBOX = "INBOX";
    static constexpr const char* SETTINGS = "SETTINGS";
    static constexpr const char* SHOP = "SHOP";
    static constexpr const char* MORE_GAMES = "MORE_GAMES";
    static constexpr const char* STAGE_LEADERBOARD = "STAGE_LEADERBOARD";
    static constexpr const char* LEVEL_LEADERBOARD = "LEVEL_LEADERBOARD";
    static constexpr const char* DAILY_CHALLENGE_LEADERBOARD = "DAILY_CHALLENGE_LEADERBOARD";
    static constexpr const char* FRIEND_CHALLENGE_LEADERBOARD = "FRIEND_CHALLENGE_LEADERBOARD";
    static constexpr const char* SPLASH = "SPLASH";
    static constexpr const char* FRIEND_STANDINGS = "FRIEND_STANDINGS";
    static constexpr const char* GIFTS_INBOX = "GIFTS_INBOX";
    static constexpr const char* GIFTS_SEND = "GIFTS_SEND";
    static constexpr const char* GIFTS_REQUEST = "GIFTS_REQUEST";
    static constexpr const char* DAILY_REWARD = "DAILY_REWARD";
    static constexpr const char* ABOUT = "ABOUT";
    static constexpr const char* WEEKLY_LEADERBOARD = "WEEKLY_LEADERBOARD";
    static constexpr const char* LAST_WEEK_LEADERBOARD = "LAST_WEEK_LEADERBOARD";
    static constexpr const char* DAILY_LEADERBOARD = "DAILY_LEADERBOARD";
    static constexpr const char* GAME_UI = "GAME_UI";
    static constexpr const char* TOURNAMENT = "TOURNAMENT";
    // The text here is GAME_COMPLETED, while every other constant in this struct holds its own
    // name. Code that spells the text out instead of using the constant has to match
    // GAME_COMPLETED; STAGE_COMPLETED would not compare equal.
    static constexpr const char* STAGE_COMPLETED = "GAME_COMPLETED";
    static constexpr const char* GAME_END = "GAME_END";
};

}  // namespace q3d
