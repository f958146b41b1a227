#pragma once
// One simulated player doing what the game does, one request at a time: the start-up burst
// (profile save, configuration refresh, location look-up, device description, session), then
// rounds of a level end (profile save and session) and a leaderboard visit (a board and the
// own row), with a configuration refresh every fourth round.
#include <cstdint>
#include <random>
#include <string>

namespace kova::load {

struct LoadRequest {
    std::string name;  // the request name, or "location"
    std::string path;  // "/userProfileMgr", "/location"
    std::string body;  // the form; empty for the GET
};

class SimulatedPlayer {
  public:
    SimulatedPlayer(std::string userId, std::uint64_t seed);

    LoadRequest next();
    // Takes what a good answer teaches the game (the credential, the configuration cursor).
    void answered(const LoadRequest& request, const std::string& body);

  private:
    std::string profile() const;
    LoadRequest post(const char* manager, const char* name, const std::string& data) const;

    std::string userId_;
    std::string credential_;
    std::mt19937_64 random_;
    int step_ = 0;
    int round_ = 0;
    int curLevel_ = 1;
    int board_ = 10;
    std::string cursor_ = "2001-01-01 00:00:00";
};

}  // namespace kova::load
