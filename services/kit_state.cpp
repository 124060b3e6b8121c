/*
 * Plays out ad requests from plans in the settings. Once CheckReady has marked the kit ready, Show
 * takes the next plan for its format and puts an ad in one of two slots. Scheduler tasks carry it
 * through Begin and Finish, and Notify traces each step before calling the request's handlers. A
 * full-screen ad ends by time or by closing, a banner by HideBanner. Tasks carry the ad's serial
 * number, so a late one cannot touch a newer ad.
 */
#include "services/kit_state.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "services/scheduler.h"
#include "services/world_state.h"

namespace services {
namespace {

bool FullScreenFormat(AdFormat format) {
    return format != AdFormat::Banner;
}

}  // namespace

KitState::KitState() : scheduler_(&detail::Fallback<Scheduler>()) {}

KitState::KitState(engine::World& world) : scheduler_(&world.Service<Scheduler>()) {
    scheduler_->EachFrame([this] { CheckReady(); });
    // The kit starts with the world: first asked late (or with no delay), it is ready
    // already, and handlers added from then on are not called.
    CheckReady();
}

void KitState::Reset() {
    // Pending ad tasks are cancelled while the slots still hold their handles. The per-frame
    // readiness check stays registered, so the kit can become ready again.
    for (auto* slot : {&fullScreen_, &banner_})
        if (*slot) scheduler_->Cancel((*slot)->task);
    ready_ = false;
    onInitialized_.Clear();
    whenReady_.clear();
    general_.Clear();
    userAcquisition_.Clear();
    raising.reset();
    fullScreen_.reset();
    banner_.reset();
    served_ = {};
}

void KitState::CheckReady() {
    if (ready_) return;
    const auto& after = CurrentSettings().kit.readyAfter;
    // The small margin absorbs rounding in the clock: with a delay of 0.3, a time of 0.2999999
    // counts as reached. While readyAfter is empty, the kit stays unready.
    if (!after || Scheduler::Now() + 1e-6 < *after) return;
    // Raised before the callbacks, so a CallWhenReady made inside one runs at once instead of
    // joining a list that is not read again.
    ready_ = true;
    engine::Trace::Emit("kit.ready", {{"after", *after}});
    // The ad network starts first; the kit reports ready once it has.
    auto callbacks = std::move(whenReady_);
    whenReady_.clear();
    for (auto& callback : callbacks) callback();
    onInitialized_.Invoke();
}

void KitState::CallWhenReady(std::function<void()> callback) {
    if (!callback) return;
    if (ready_)
        callback();
    else
        whenReady_.push_back(std::move(callback));
}

std::optional<KitState::ActiveAd>& KitState::Slot(AdFormat format) {
    return FullScreenFormat(format) ? fullScreen_ : banner_;
}

const std::optional<KitState::ActiveAd>& KitState::Slot(AdFormat format) const {
    return FullScreenFormat(format) ? fullScreen_ : banner_;
}

const AdPlan& KitState::PeekPlan(AdFormat format) const {
    const auto& ads = CurrentSettings().kit.Of(format);
    std::size_t index = served_[static_cast<std::size_t>(format)];
    // The count of requests served picks the plan, and once the list is used up the fallback
    // applies. With outcomes NoFill, Reward and a fallback of Fail, the first three requests get
    // NoFill, Reward, Fail, and later ones Fail.
    return index < ads.outcomes.size() ? ads.outcomes[index] : ads.then;
}

bool KitState::IsAdReady(AdFormat format) const {
    // The slot is not consulted: an ad can be ready while another one shows, and Show then answers
    // busy.
    return ready_ && PeekPlan(format).outcome != AdOutcome::NoFill;
}

bool KitState::BannerShowing() const {
    return banner_ && banner_->displayed && !banner_->closing;
}

void KitState::Show(AdFormat format, const VeskKit::AdRequestPtr& request, int level) {
    const auto& ads = CurrentSettings().kit.Of(format);
    // What the game asked for, then what the stand-in answers as its settings say.
    auto trace = [&](std::string_view outcome) {
        engine::Trace::Emit("kit.ad", {{"format", AdFormatName(format)},
                                       {"level", level},
                                       {"answer", {{"unit", ads.unit}, {"outcome", outcome}}}});
    };
    if (!request) {
        trace("norequest");
        engine::Log::Error(std::string("VeskKit: ") + std::string(AdFormatName(format)) +
                           " shown without a request");
        return;
    }
    auto& slot = Slot(format);
    // One full-screen ad at a time, and one banner: a request meanwhile is not served.
    if (!ready_ || slot) {
        // A refused request does not advance the plan, which waits for the next one.
        trace(!ready_ ? "notready" : "busy");
        return;
    }
    // Copied before the count moves on, since PeekPlan follows it. A NoFill uses up its turn too,
    // but fills no slot and calls no handler.
    AdPlan plan = PeekPlan(format);
    served_[static_cast<std::size_t>(format)] += 1;
    trace(AdOutcomeName(plan.outcome));
    if (plan.outcome == AdOutcome::NoFill) return;

    ActiveAd ad;
    ad.serial = nextSerial_++;
    ad.format = format;
    ad.request = request;
    ad.plan = plan;
    ad.unit = ads.unit;
    int serial = ad.serial;
    ad.task = scheduler_->NextFrame([this, format, serial] { Begin(format, serial); });
    slot = std::move(ad);
}

void KitState::Notify(const ActiveAd& ad, const char* kind, engine::TraceRecord extra,
                      const std::function<void(VeskKit::ShowAdRequest&)>& deliver) {
    engine::TraceRecord fields{
        {"format", AdFormatName(ad.format)}, {"kind", kind}, {"unit", ad.unit}};
    for (auto& [key, value] : extra.items()) fields[key] = value;
    engine::Trace::Emit("kit.ad.notify", fields);
    // The request is held weakly: if the game has let it go, the step is traced but no handler
    // runs.
    if (auto request = ad.request.lock()) deliver(*request);
}

void KitState::Begin(AdFormat format, int serial) {
    auto& slot = Slot(format);
    if (!slot || slot->serial != serial) return;
    if (slot->plan.outcome == AdOutcome::Fail) {
        // Free the slot first, so the failure handler may ask again.
        ActiveAd ad = std::move(*slot);
        slot.reset();
        int code = ad.plan.errorCode;
        Notify(ad, "failed", {{"errorCode", code}}, [&](VeskKit::ShowAdRequest& request) {
            request.OnFailedToDisplay.Invoke(ad.unit, code);
        });
        return;
    }
    slot->displayed = true;
    if (FullScreenFormat(format)) {
        double seconds = slot->plan.seconds.value_or(CurrentSettings().kit.Of(format).seconds);
        slot->endsAt = Scheduler::Now() + seconds;
        slot->task =
            scheduler_->At(slot->endsAt, [this, format, serial] { Finish(format, serial, true); });
    }
    // A copy, because a handler may change or empty the slot while the ad is still being used
    // here.
    ActiveAd ad = *slot;
    Notify(ad, "displayed", {}, [&](VeskKit::ShowAdRequest& r) { r.OnDisplayed.Invoke(ad.unit); });
    if (ad.plan.clicked) {
        auto& now = Slot(format);
        if (!now || now->serial != serial) return;
        Notify(ad, "clicked", {}, [&](VeskKit::ShowAdRequest& r) { r.OnClicked.Invoke(ad.unit); });
    }
}

void KitState::Finish(AdFormat format, int serial, bool watchedToEnd) {
    auto& slot = Slot(format);
    if (!slot || slot->serial != serial) return;
    ActiveAd ad = std::move(*slot);
    // Emptied before the handlers run, so one of them may show the next ad. The reward, if any,
    // comes before hidden; an ad closed early passes watchedToEnd as false and earns none.
    slot.reset();
    if (format == AdFormat::Rewarded && watchedToEnd && ad.plan.outcome == AdOutcome::Reward) {
        const auto& kit = CurrentSettings().kit;
        MaxSdkBase::Reward reward{kit.rewardLabel, kit.rewardAmount};
        Notify(ad, "reward", {{"reward", {{"label", reward.Label}, {"amount", reward.Amount}}}},
               [&](VeskKit::ShowAdRequest& r) { r.OnReceivedReward.Invoke(ad.unit, reward); });
    }
    Notify(ad, "hidden", {}, [&](VeskKit::ShowAdRequest& r) { r.OnHidden.Invoke(ad.unit); });
}

void KitState::HideBanner() {
    engine::Trace::Emit("kit.ad.hide", {{"format", "banner"}});
    if (!banner_ || banner_->closing) return;
    int serial = banner_->serial;
    if (!banner_->displayed) {
        // Hidden before it appeared: the request simply lapses.
        scheduler_->Cancel(banner_->task);
        banner_.reset();
        return;
    }
    // The slot stays occupied until Finish runs, so a banner shown in this same frame is refused
    // as busy.
    banner_->closing = true;
    banner_->task =
        scheduler_->NextFrame([this, serial] { Finish(AdFormat::Banner, serial, false); });
}

std::optional<KitState::Screen> KitState::FullScreen() const {
    if (!fullScreen_ || !fullScreen_->displayed || fullScreen_->closing) return std::nullopt;
    // Clamped, as the clock can pass endsAt before the task runs: 30.02 against 30 gives 0, not
    // -0.02.
    double remaining = std::max(0.0, fullScreen_->endsAt - Scheduler::Now());
    return Screen{fullScreen_->format, remaining};
}

void KitState::CloseFullScreen() {
    auto screen = FullScreen();
    if (!screen) return;
    engine::Trace::Emit("kit.ad.close", {{"format", AdFormatName(screen->format)},
                                         {"remaining", screen->remaining}});
    // Without this the timed task could still finish the ad as watched to the end and grant the
    // reward.
    scheduler_->Cancel(fullScreen_->task);
    fullScreen_->closing = true;
    AdFormat format = fullScreen_->format;
    int serial = fullScreen_->serial;
    fullScreen_->task =
        scheduler_->NextFrame([this, format, serial] { Finish(format, serial, false); });
}

}  // namespace services
