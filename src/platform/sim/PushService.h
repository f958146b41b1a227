#pragma once
// The push-notification service, simulated. Registration hands out a token derived from the
// device id in a later frame. Notifications come from JSON files a developer drops into
// "push-inbox/" in the data folder (picked up within a second, then moved to
// "push-inbox/done/" so none is delivered twice) or from the file given at launch, e.g.
//   {"id": 7, "title": "Sale", "message": "Half price",
//    "server_message": {"targetScene": "Main", "targetPanel": "shop"}}
// Every call and delivery is written to "push.jsonl".
#include <filesystem>
#include <functional>
#include <string>

#include "platform/push.h"
#include "platform/sim/SimEventFile.h"

namespace q3d::sim {

class PushService final : public q3d::PushService {
  public:
    PushService() = default;
    ~PushService() override;
    PushService(const PushService&) = delete;
    PushService& operator=(const PushService&) = delete;

    bool init(PushListener& listener) override;
    void detach(PushListener& listener) override;
    void clearBadge() override;

    // Shows a delivered notification and calls `open` when the player taps it. Without a
    // presenter (headless) a received notification counts as tapped at once.
    using Presenter = std::function<void(const PushNotification&, std::function<void()> open)>;
    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

    // The notification that launched the game, delivered (as tapped) once registration ran.
    void setLaunchNotification(const std::filesystem::path& file) { launchFile_ = file; }

    // Looks into the inbox now (the service also does so once a second of frame time).
    void pollInbox();
    std::filesystem::path inboxPath() const;

    const SimEventFile& file() const { return file_; }

  private:
    void deliverFile(const std::filesystem::path& file, const std::string& source);
    void deliver(const PushNotification& notification, const std::string& source);
    void writeEvent(const std::string& event, const PushNotification& notification,
                    const std::string& source) const;

    SimEventFile file_{"push.jsonl"};
    PushListener* listener_ = nullptr;
    Presenter presenter_;
    std::filesystem::path launchFile_;
    int frameHook_ = 0;
    double sinceInboxCheck_ = 0.0;
    Deliveries deliveries_;
};

}  // namespace q3d::sim
