/*
 * Carries notification files from the inbox or the launch setting to the game's listener. Both
 * sources go through deliverFile, which reads and parses, and then deliver, which logs the event,
 * tells the listener and either asks the presenter or counts the notification as tapped. init
 * starts everything: it queues the token and the launch file and hooks the inbox check to the end
 * of the frame.
 */
#include "platform/sim/PushService.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/device.h"
#include "platform/engine/Engine.h"
#include "platform/log.h"
#include "platform/sim/PushPayload.h"

namespace q3d::sim {
namespace {

// A notification payload is a few hundred bytes; anything far larger is not one.
constexpr std::uintmax_t MaxNotificationBytes = std::uintmax_t{64} * 1024;
constexpr double InboxCheckSeconds = 1.0;

// Checks the size before reading, so a huge file is never loaded; exactly 65536 bytes still
// passes.
std::optional<std::string> readSmallFile(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        log::error("Push: cannot read " + file.string() + ": " + ec.message());
        return std::nullopt;
    }
    if (size > MaxNotificationBytes) {
        log::error("Push: " + file.string() + " is " + std::to_string(size) + " bytes, not a notification");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

PushService::~PushService() {
    // The hook captures this object, so it must not outlive it; 0 means no hook was made.
    if (frameHook_) engine().frameEnd.unsubscribe(frameHook_);
}

bool PushService::init(PushListener& listener) {
    listener_ = &listener;
    file_.write("init");
    // Queued ahead of the launch file, and deliveries run in the order they were queued, so the
    // listener has its token before the first notification.
    deliveries_.later([this, token = "sim-push-" + device().deviceUniqueIdentifier()] {
        file_.write("registrationId", {{"token", token}});
        if (listener_) listener_->onRegistrationId(token);
    });
    // A repeated init replaces the listener but must not add a second inbox check.
    if (!frameHook_) {
        frameHook_ = engine().frameEnd.subscribe([this](double seconds) {
            sinceInboxCheck_ += seconds;
            if (sinceInboxCheck_ < InboxCheckSeconds) return;
            // Starts again from zero instead of carrying the rest over: one frame of 2.5 seconds
            // leads to one check, not two.
            sinceInboxCheck_ = 0.0;
            pollInbox();
        });
    }
    if (!launchFile_.empty()) {
        // Taken out of the member, so a second init does not deliver the launch notification
        // again.
        const std::filesystem::path file = std::exchange(launchFile_, {});
        deliveries_.later([this, file] { deliverFile(file, "launch"); });
    }
    return true;
}

void PushService::detach(PushListener& listener) {
    // A listener that was already replaced cannot remove its successor.
    if (listener_ == &listener) listener_ = nullptr;
}

void PushService::clearBadge() { file_.write("badgeCleared"); }

std::filesystem::path PushService::inboxPath() const { return device().persistentDataPath() / "push-inbox"; }

void PushService::pollInbox() {
    const std::filesystem::path inbox = inboxPath();
    std::error_code ec;
    if (!std::filesystem::is_directory(inbox, ec)) return;
    // Collected before any file is moved, so the directory does not change under the iterator. The
    // "done" folder is no regular file and is left out.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(inbox, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
    // Gives a repeatable delivery order by path, as text: "10.json" comes before "2.json".
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // Moved first: a payload that fails in any way is still never delivered twice.
        const std::filesystem::path done = inbox / "done" / file.filename();
        std::filesystem::create_directories(done.parent_path(), ec);
        std::filesystem::rename(file, done, ec);
        if (ec) {
            log::error("Push: cannot move " + file.string() + " to done/: " + ec.message());
            // A file that could not be moved is not delivered; it stays in the inbox and is tried
            // again at the next check.
            continue;
        }
        deliverFile(done, "inbox");
    }
}

void PushService::deliverFile(const std::filesystem::path& file, const std::string& source) {
    const std::optional<std::string> text = readSmallFile(file);
    if (!text) return;
    const std::optional<PushNotification> n = parsePushPayload(*text, file.filename().string());
    if (n) deliver(*n, source);
}

void PushService::deliver(const PushNotification& notification, const std::string& source) {
    writeEvent("received", notification, source);
    if (!listener_) return;
    listener_->onNotificationReceived(notification);
    // Keeps its own copies because the presenter may call it much later, and looks at the listener
    // again because that may have detached meanwhile.
    auto open = [this, notification, source] {
        writeEvent("clicked", notification, source);
        if (listener_) listener_->onNotificationClicked(notification);
    };
    // A notification that launched the game was tapped already.
    if (presenter_ && source != "launch")
        presenter_(notification, open);
    else
        open();
}

void PushService::writeEvent(const std::string& event, const PushNotification& n,
                             const std::string& source) const {
    const auto [scene, panel] = pushTargetOf(n);
    file_.write(event, {{"id", n.id}, {"source", source}, {"targetScene", scene}, {"targetPanel", panel}});
}

}  // namespace q3d::sim
