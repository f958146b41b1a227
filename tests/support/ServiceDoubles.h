/*
 * Test doubles for the analytics, attribution and crash services that append each event or message
 * to public vectors, which a test reads afterwards. installDouble puts one in place of the current
 * service and hands back a typed reference, so the test can reach those vectors. User ids are the
 * exception: just the latest one is kept.
 */
#pragma once
// Recording stand-ins for the outside services: each keeps what the game told it, in order.
//   auto& analytics = installDouble<RecordingAnalytics>(setAnalytics);
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/crashreport.h"

namespace q3d::test {

// Installs a new Double through the service's setter and returns it (owned by the slot).
template <class Double, class Service>
Double& installDouble(Service& (*set)(std::unique_ptr<Service>)) {
    // Service is deduced from the setter, so a call names just the Double.
    auto made = std::make_unique<Double>();
    // The reference is taken before the move, since made is null afterwards. It stays valid for as
    // long as the slot keeps the double.
    Double& ref = *made;
    set(std::move(made));
    return ref;
}

class RecordingAnalytics final : public AnalyticsSdk {
  public:
    struct Valued {
        std::string name;
        std::string parameter;
        double value;
    };
    std::vector<std::string> events;  // every event, valued ones included
    std::vector<Valued> valued;
    std::string userId;

    void logEvent(const std::string& name) override { events.push_back(name); }
    void logEvent(const std::string& name, const std::string& parameter, double value) override {
        // A valued event goes into both lists: logEvent("buy", "price", 2) adds "buy" to events
        // and {"buy", "price", 2} to valued, so a check on names alone needs one list.
        events.push_back(name);
        valued.push_back({name, parameter, value});
    }
    void setUserId(const std::string& id) override { userId = id; }
};

class RecordingEngineAnalytics final : public EngineAnalyticsSdk {
  public:
    std::vector<std::string> events;
    void customEvent(const std::string& name) override { events.push_back(name); }
};

class RecordingAttribution final : public AttributionSdk {
  public:
    std::vector<std::pair<std::string, AttributionParams>> events;
    // Copies the names out in sending order and keeps repeats, so a test can compare the sequence
    // without its parameters.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.first);
        return out;
    }
    void sendEvent(const std::string& name, const AttributionParams& params) override {
        events.emplace_back(name, params);
    }
};

class RecordingCrashReporter final : public CrashReporter {
  public:
    std::vector<std::string> messages;
    std::string userId;
    void log(const std::string& message) override { messages.push_back(message); }
    void setUserId(const std::string& id) override { userId = id; }
    bool collectionEnabled() const override { return true; }
};

}  // namespace q3d::test
