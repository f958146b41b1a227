/*
 * Runs a small ad state machine driven by tick() at every frame start. load() decides at once
 * whether a slot will fill and when; tick() turns that into ready or failed once the time has
 * come. show() uses up the slot's ad and queues its outcome in later_, and a displayed ad then
 * runs until tick() or closeAd() calls finish(). Interstitials and rewarded ads have separate
 * slots but share showing_, so one ad at a time can be on screen. State is changed before
 * listeners are called, which lets them start the next load or show from inside a callback.
 */
#include "platform/sim/SimulatedAdSdk.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/log.h"
#include "platform/sim/SimAdOverlay.h"

namespace q3d::sim {
namespace {

constexpr int NoFillError = 204;
constexpr int DisplayError = -23;

const char* unitName(SimulatedAdSdk::Kind kind) {
    return kind == SimulatedAdSdk::Kind::Interstitial ? "interstitial" : "rewarded";
}

}  // namespace

// The same seed and the same sequence of loads give the same fills and latencies.
SimulatedAdSdk::SimulatedAdSdk(SimAdsSettings settings, bool windowed)
    : settings_(settings), windowed_(windowed), random_(static_cast<std::uint64_t>(settings.seed)) {
    // The overlay's close callback goes through closeAd(), so it obeys the same minimum time as a
    // scripted close. Headless there is no overlay, hence the null checks before each use.
    if (windowed_) overlay_ = std::make_unique<SimAdOverlay>([this] { closeAd(); });
    frameHook_ = engine().frameStart.subscribe([this] { tick(); });
}

SimulatedAdSdk::~SimulatedAdSdk() {
    // The hook captures this, so it must not outlive the object.
    engine().frameStart.unsubscribe(frameHook_);
    // The reservation is held outside this object; empty insets give the edge back.
    reserveScreenEdges("banner", {});
}

void SimulatedAdSdk::setSdkKey(const std::string& key) {
    // The key is configuration and never written out; only whether one was given.
    file_.write("setSdkKey", {{"keyGiven", !key.empty()}});
}

void SimulatedAdSdk::initialize() {
    file_.write("init");
    // A repeated call is logged but does not move the deadline set by the first one.
    if (initStarted_) return;
    initStarted_ = true;
    initDue_ = DateTime::utcNow().addSeconds(settings_.initSeconds);
}

void SimulatedAdSdk::setIsAgeRestrictedUser(bool restricted) {
    file_.write("ageRestricted", {{"value", restricted}});
}

void SimulatedAdSdk::setHasUserConsent(bool consent) { file_.write("consent", {{"value", consent}}); }

void SimulatedAdSdk::setDoNotSell(bool doNotSell) { file_.write("doNotSell", {{"value", doNotSell}}); }

void SimulatedAdSdk::setMuted(bool muted) {
    muted_ = muted;
    file_.write("muted", {{"value", muted}});
}

void SimulatedAdSdk::showMediationDebugger() { file_.write("debugger"); }

void SimulatedAdSdk::createBanner(const std::string& unit, BannerPosition position) {
    bannerUnit_ = unit;
    bannerCreated_ = true;
    bannerTop_ = position == BannerPosition::TopCenter;
    file_.write("bannerCreate", {{"unit", "banner"}, {"position", bannerTop_ ? "top" : "bottom"}});
    placeBanner();
}

void SimulatedAdSdk::setBannerExtraParameter(const std::string&, const std::string& key,
                                             const std::string& value) {
    file_.write("bannerParameter", {{"unit", "banner"}, {"key", key}, {"value", value}});
}

void SimulatedAdSdk::setBannerBackgroundColor(const std::string&, float r, float g, float b, float a) {
    file_.write("bannerBackground", {{"unit", "banner"}, {"rgba", {r, g, b, a}}});
}

void SimulatedAdSdk::showBanner(const std::string&) {
    file_.write("bannerShow", {{"unit", "banner"}});
    if (!bannerCreated_) return;  // nothing to show
    bannerShown_ = true;
    placeBanner();
}

void SimulatedAdSdk::hideBanner(const std::string&) {
    file_.write("bannerHide", {{"unit", "banner"}});
    bannerShown_ = false;
    placeBanner();
}

void SimulatedAdSdk::placeBanner() {
    // The edge is kept from the banner's creation on, so a level laid out around it does not
    // jump each time the banner shows or hides.
    const float px = bannerCreated_ ? BannerHeightAt960 * static_cast<float>(screen().height) / 960.0f : 0.0f;
    // On a 1920-pixel-tall screen the banner takes 50 * 1920 / 960 = 100 pixels. The opposite edge
    // is set to zero, so creating the banner again at the other edge moves the reservation.
    reserveScreenEdges("banner", bannerTop_ ? ScreenInsets{px, 0.0f} : ScreenInsets{0.0f, px});
    if (overlay_) overlay_->setBanner(bannerShown_, bannerTop_);
}

void SimulatedAdSdk::load(Kind kind, const std::string& unit) {
    Slot& s = slot(kind);
    s.unit = unit;
    file_.write("load", {{"unit", unitName(kind)}});
    if (s.ready || s.loading) return;  // one ad per unit; a load in flight answers for both
    std::uniform_real_distribution<double> unitRange(0.0, 1.0);
    // Drawn even when the load is going to be forced to fail, so failNextLoads() does not shift
    // the random sequence of later loads.
    const double draw = unitRange(random_);
    // A negative loadSeconds asks for a random latency of 1 to 3 seconds: a draw of 0.5 gives 2. A
    // fixed latency takes no second draw.
    const double latency =
        settings_.loadSeconds >= 0.0 ? settings_.loadSeconds : 1.0 + 2.0 * unitRange(random_);
    s.loading = true;
    // The draw is below 1, so a fill rate of 1 fills every load that is not forced to fail, and a
    // rate of 0 fills none. The outcome is fixed here; tick() only delivers it.
    s.fills = s.failLoads == 0 && draw < settings_.fillRate;
    if (s.failLoads > 0) --s.failLoads;
    s.due = DateTime::utcNow().addSeconds(latency);
}

bool SimulatedAdSdk::isInterstitialReady(const std::string&) const {
    // A load can finish before initialization does; its ad counts as ready only once both are
    // done.
    return initialized_ && interstitial_.ready;
}

bool SimulatedAdSdk::isRewardedAdReady(const std::string&) const { return initialized_ && rewarded_.ready; }

void SimulatedAdSdk::showInterstitial(const std::string& unit, const std::string& placement) {
    show(Kind::Interstitial, unit, placement);
}

void SimulatedAdSdk::showRewardedAd(const std::string& unit) { show(Kind::Rewarded, unit, ""); }

Json SimulatedAdSdk::showFields(const Showing& s) const {
    Json f = {{"unit", unitName(s.kind)}};
    if (s.kind == Kind::Interstitial) {
        f["placement"] = s.placement;
        f["level"] = s.level;
    }
    return f;
}

void SimulatedAdSdk::show(Kind kind, const std::string& unit, const std::string& placement) {
    Slot& s = slot(kind);
    // The level is copied now, so the later "hidden" line reports the level at the time of the
    // show even if setSegmentLevel() was called since.
    Showing next{kind, unit, placement, level_, DateTime::utcNow(), false};
    file_.write("show", showFields(next));
    // Worked out before the flags below are cleared. An ad still in showing_ makes a second show
    // fail, even if the first has not been displayed yet.
    const bool fails = !initialized_ || !s.ready || showing_ || s.failDisplay || settings_.displayFails;
    // A forced failure lasts for one show, even when that show would have failed for another
    // reason.
    s.failDisplay = false;
    if (s.ready) s.ready = false;  // a shown (or failed) ad is used up
    if (fails) {
        later_.push_back(
            {engine().time().frameCount, [this, kind, unit] {
                 file_.write("displayFailed", {{"unit", unitName(kind)}, {"errorCode", DisplayError}});
                 auto& cb = kind == Kind::Interstitial ? listener_.onInterstitialDisplayFailed
                                                       : listener_.onRewardedDisplayFailed;
                 if (cb) cb(unit, DisplayError);
             }});
        return;
    }
    // Claimed at once, while displayed stays false until the queued delivery runs. Play time is
    // counted from that delivery, not from this call.
    showing_ = next;
    later_.push_back({engine().time().frameCount, [this] {
                          if (!showing_) return;
                          showing_->displayed = true;
                          showing_->startedAt = DateTime::utcNow();
                          file_.write("displayed", {{"unit", unitName(showing_->kind)}});
                          if (overlay_) overlay_->open(showing_->kind == Kind::Rewarded);
                          const std::string u = showing_->unit;
                          auto& cb = showing_->kind == Kind::Interstitial ? listener_.onInterstitialDisplayed
                                                                          : listener_.onRewardedDisplayed;
                          if (cb) cb(u);
                      }});
}

// The count replaces an earlier one, and zero or less cancels it. A load in flight keeps its
// outcome, and a load that is ignored as a duplicate does not use up a failure.
void SimulatedAdSdk::failNextLoads(Kind kind, int count) { slot(kind).failLoads = std::max(count, 0); }

void SimulatedAdSdk::failNextDisplay(Kind kind) { slot(kind).failDisplay = true; }

std::optional<SimulatedAdSdk::Kind> SimulatedAdSdk::showingKind() const {
    if (!showing_) return std::nullopt;
    return showing_->kind;
}

// Closing by hand never pays: a rewarded ad closed at 7 of its 15 seconds ends without the reward.
bool SimulatedAdSdk::closeAd() {
    if (!showing_ || !showing_->displayed || secondsSince(showing_->startedAt) < CloseButtonSeconds)
        return false;
    finish(false);
    return true;
}

double SimulatedAdSdk::secondsSince(const DateTime& t) const {
    return (DateTime::utcNow() - t).totalSeconds();
}

double SimulatedAdSdk::playLength(Kind kind) const {
    if (kind == Kind::Rewarded || windowed_) return VideoSeconds;
    return HeadlessInterstitialSeconds;
}

// Requires showing_ to be set. It is copied and cleared before any listener runs, so a listener
// may show the next ad right away.
void SimulatedAdSdk::finish(bool earned) {
    const Showing s = *showing_;
    showing_.reset();
    if (overlay_) overlay_->close();
    Json hidden = showFields(s);
    if (s.kind == Kind::Interstitial) {
        file_.write("hidden", hidden);
        if (listener_.onInterstitialHidden) listener_.onInterstitialHidden(s.unit);
        return;
    }
    auto reward = [&] {
        file_.write("reward", {{"unit", "rewarded"}, {"label", "coins"}, {"amount", 1}});
        if (listener_.onRewardReceived) listener_.onRewardReceived(s.unit, "coins", 1);
    };
    auto hide = [&] {
        file_.write("hidden", hidden);
        if (listener_.onRewardedHidden) listener_.onRewardedHidden(s.unit);
    };
    // Settings choose which event comes first; both are raised within this one call, so a listener
    // has to cope with either order.
    if (earned && settings_.rewardBeforeHidden) reward();
    hide();
    if (earned && !settings_.rewardBeforeHidden) reward();
}

// Deliveries run before the clock checks, so an ad displayed in this tick already gets its first
// overlay update below.
void SimulatedAdSdk::tick() {
    // Deliveries posted in an earlier frame (never inside the call that posted them).
    const std::uint64_t frame = engine().time().frameCount;
    std::vector<Later> due;
    // Due entries are moved out before any of them runs, because a callback may post to later_ and
    // change the vector. An entry posted in frame 10 runs in frame 11 at the earliest.
    std::erase_if(later_, [&](Later& l) {
        if (l.postedInFrame >= frame) return false;
        due.push_back(std::move(l));
        return true;
    });
    for (Later& l : due) l.fn();

    const DateTime now = DateTime::utcNow();
    // With settings_.initializes false this never passes, which simulates an SDK that does not
    // come up.
    if (initStarted_ && !initialized_ && settings_.initializes && now >= initDue_) {
        initialized_ = true;
        file_.write("initComplete", {{"consentState", settings_.consentState}});
        if (listener_.onInitialized)
            listener_.onInitialized(static_cast<ConsentDialogState>(settings_.consentState));
    }
    for (Kind kind : {Kind::Interstitial, Kind::Rewarded}) {
        Slot& s = slot(kind);
        if (!s.loading || now < s.due) continue;
        // Cleared before the callback, so a listener told of a failed load can ask for a new one
        // immediately.
        s.loading = false;
        const bool interstitial = kind == Kind::Interstitial;
        if (s.fills) {
            s.ready = true;
            file_.write("loaded", {{"unit", unitName(kind)}});
            auto& cb = interstitial ? listener_.onInterstitialLoaded : listener_.onRewardedLoaded;
            if (cb) cb(s.unit);
        } else {
            file_.write("loadFailed", {{"unit", unitName(kind)}, {"errorCode", NoFillError}});
            auto& cb = interstitial ? listener_.onInterstitialLoadFailed : listener_.onRewardedLoadFailed;
            if (cb) cb(s.unit, NoFillError);
        }
    }
    if (showing_ && showing_->displayed) {
        const double elapsed = secondsSince(showing_->startedAt);
        const double length = playLength(showing_->kind);
        // The overlay is updated before finish(), which closes it and clears showing_.
        if (overlay_) overlay_->update(elapsed, length, elapsed >= CloseButtonSeconds);
        if (elapsed >= length) finish(showing_->kind == Kind::Rewarded);
    }
}

}  // namespace q3d::sim
