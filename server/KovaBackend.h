#pragma once
// The backend without its transport: a decoded form in, an answer out. The HTTP server and the
// tests both come through here.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "AnalyticsManager.h"
#include "AppleIdentityVerifier.h"
#include "ConfigManager.h"
#include "LeaderBoardManager.h"
#include "LocationService.h"
#include "LoginInspector.h"
#include "Metrics.h"
#include "ProfileManager.h"
#include "ServerSettings.h"
#include "SqlDatabase.h"

namespace kova {

class KovaBackend {
  public:
    using Clock = std::function<q3d::DateTime()>;  // UTC now

    // Without an inspector, one over HTTP at settings.inspectUrl when it is set; without an
    // Apple verifier, one fetching settings.appleKeysUrl when it is set.
    KovaBackend(SqlDatabase& db, ServerSettings settings, Clock clock = {},
                std::unique_ptr<LoginInspector> inspector = nullptr,
                std::unique_ptr<AppleIdentityVerifier> apple = nullptr);

    // path: the manager path without its leading "/". Never throws: a failure of storage is an
    // answer too (and goes to errorLine, without the request's secrets).
    Answer dispatch(const std::string& path, const q3d::FormCodec::Fields& form,
                    const std::string& clientAddress, const std::string& host, int* requestCode = nullptr);

    const LocationService& location() const { return location_; }
    // Fills the rank cache from the database (seconds for a million players), so that no
    // player's request waits for it.
    void warmRankCache();
    // Whether the database answers now.
    bool healthy();
    Metrics& metrics() { return metrics_; }
    ConfigManager& config() { return config_; }
    const ServerSettings& settings() const { return settings_; }
    q3d::DateTime now() const { return clock_(); }

  private:
    // Sets what the request's credential and login prove; refuses a request for a player's data
    // without the player's credential.
    std::optional<Answer> authenticate(KovaRequest& r);

    SqlDatabase& db_;
    Metrics metrics_;
    ServerSettings settings_;
    Clock clock_;
    std::unique_ptr<LoginInspector> inspector_;
    std::unique_ptr<AppleIdentityVerifier> apple_;
    RankCache ranks_;
    ProfileManager profiles_;
    ConfigManager config_;
    LeaderBoardManager boards_;
    AnalyticsManager analytics_;
    LocationService location_;
};

}  // namespace kova
