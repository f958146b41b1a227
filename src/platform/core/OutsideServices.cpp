// The installed outside services, one slot each.
#include "platform/analytics.h"
#include "platform/applesignin.h"
#include "platform/attribution.h"
#include "platform/crashreport.h"
#include "platform/push.h"
#include "platform/service_slot.h"
#include "platform/sociallogin.h"

namespace q3d {
namespace {

// Each Service type gets its own instance of this function and so its own static slot, built on
// first use. A getter and its setter must name the same type to meet in the same slot.
template <class Service>
ServiceSlot<Service>& slot() {
    static ServiceSlot<Service> services;  // kept by a process reset: installed at start
    return services;
}

}  // namespace

SocialLoginSdk& socialLogin() { return slot<SocialLoginSdk>().get(); }
// The setters take the pointer by value and move it on, so the caller gives up ownership and goes
// on with the returned reference.
SocialLoginSdk& setSocialLogin(std::unique_ptr<SocialLoginSdk> sdk) {
    return slot<SocialLoginSdk>().set(std::move(sdk));
}

AppleSignInSdk& appleSignIn() { return slot<AppleSignInSdk>().get(); }
AppleSignInSdk& setAppleSignIn(std::unique_ptr<AppleSignInSdk> sdk) {
    return slot<AppleSignInSdk>().set(std::move(sdk));
}

PushService& pushService() { return slot<PushService>().get(); }
PushService& setPushService(std::unique_ptr<PushService> service) {
    return slot<PushService>().set(std::move(service));
}

AttributionSdk& attribution() { return slot<AttributionSdk>().get(); }
AttributionSdk& setAttribution(std::unique_ptr<AttributionSdk> sdk) {
    return slot<AttributionSdk>().set(std::move(sdk));
}

AnalyticsSdk& analytics() { return slot<AnalyticsSdk>().get(); }
AnalyticsSdk& setAnalytics(std::unique_ptr<AnalyticsSdk> sdk) {
    return slot<AnalyticsSdk>().set(std::move(sdk));
}

// A different type from AnalyticsSdk, therefore a separate slot: installing one leaves the other
// as it was.
EngineAnalyticsSdk& engineAnalytics() { return slot<EngineAnalyticsSdk>().get(); }
EngineAnalyticsSdk& setEngineAnalytics(std::unique_ptr<EngineAnalyticsSdk> sdk) {
    return slot<EngineAnalyticsSdk>().set(std::move(sdk));
}

// crashLog() calls this for every message, so a newly installed reporter receives the messages
// that follow.
CrashReporter& crashReporter() { return slot<CrashReporter>().get(); }
CrashReporter& setCrashReporter(std::unique_ptr<CrashReporter> reporter) {
    return slot<CrashReporter>().set(std::move(reporter));
}

}  // namespace q3d
