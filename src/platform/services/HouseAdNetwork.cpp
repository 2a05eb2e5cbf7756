/*
 * Moves ad units through load, show and close by way of a job queue. Calls such as load() and
 * show() change the unit's atomic state by compare-and-exchange, so a call that finds the wrong
 * state changes nothing, and post a job with a due time. A delivery pass takes the due jobs out
 * and fires the unit's events with the mutex released. Shown ads take another path:
 * queuePresentation() lists them, advance() hands them to the presenter, and the presenter answers
 * with the token. The mutex guards the queue, the clock, the pass flags, the request log and both
 * presentation lists.
 */
#include "platform/services/HouseAdNetwork.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/LogChannel.h"
#include "platform/core/Threads.h"

namespace platform::ads {
namespace {

// Counts from the first call, so its values mean something only against each other; due times use
// this scale when game time is not followed.
double steadySeconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string describe(const LoggedRequest& logged) {
    std::string line = std::string("request ") + kindName(logged.kind) + " " + logged.unitId;
    for (const auto& [key, value] : logged.request.extras) line += " " + key + "=" + value;
    return line;
}

}  // namespace

// Members are read from def_, not from the moved-out parameter; that works because def_ is
// declared before fillRate_ and random_.
HouseAdNetwork::HouseAdNetwork(HouseAdNetworkDef def)
    : def_(std::move(def)), fillRate_(def_.fillRate), random_(def_.seed) {
    rewarded_ = std::make_shared<RewardedVideoAd>(*this);
    // The capture runs on the constructing thread and carries its echo setting over; asked inside
    // the body, the question would be about the new thread.
    if constexpr (kHaveThreads)
        thread_ = std::thread([this, echoes = log::echoesHere()] {
            std::optional<log::Unechoed> quiet;
            if (!echoes) quiet.emplace();
            run();
        });
}

HouseAdNetwork::~HouseAdNetwork() {
    {
        // Set under the mutex, so a waiter cannot test its condition, miss the change and then
        // sleep through the notification. Both conditions are notified because advance() may be
        // waiting too.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    passDone_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void HouseAdNetwork::onInstalled(Engine& engine) {
    engine.addPhaseCall(Phase::BeforeFrameCalls, *this, [this, &engine] { advance(engine.time().time); });
}

void HouseAdNetwork::initialize(const std::string& appId) {
    log::info("ADS", "house network ready for " + appId);
}

std::shared_ptr<BannerView> HouseAdNetwork::createBanner(std::string unitId, AdSize size, AdPosition position) {
    return std::make_shared<BannerView>(*this, std::move(unitId), size, position);
}

std::shared_ptr<InterstitialAd> HouseAdNetwork::createInterstitial(std::string unitId) {
    return std::make_shared<InterstitialAd>(*this, std::move(unitId));
}

RewardedVideoAd& HouseAdNetwork::rewardedVideo() { return *rewarded_; }

void HouseAdNetwork::setPresenter(AdPresenter* presenter) { presenter_ = presenter; }

// Draws lie in 0 up to but not including 1, so rate 0 fails each load and rate 1 fills each one
// that is not forced to fail.
void HouseAdNetwork::setFillRate(double rate) { fillRate_ = std::clamp(rate, 0.0, 1.0); }

std::vector<LoggedRequest> HouseAdNetwork::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

double HouseAdNetwork::nowLocked() const { return def_.followGameTime ? clock_ : steadySeconds(); }

// Takes the mutex itself, so callers must have let go of it. With the clock at 5.0 and a delay of
// 1.0 the job is due at 6.0; the order number settles ties. The queue holds the unit weakly and
// does not keep it alive.
void HouseAdNetwork::post(Job job, const std::shared_ptr<AdUnit>& unit, std::string unitId, double delay) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Item{nowLocked() + delay, nextOrder_++, job, unit, std::move(unitId)});
    }
    wake_.notify_all();
}

void HouseAdNetwork::load(const std::shared_ptr<AdUnit>& unit, const std::string& unitId,
                          const AdRequest& request) {
    const LoggedRequest logged{unit->kind(), unitId, request};
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(logged);
    }
    log::info("ADS", describe(logged));
    // A failed exchange overwrites its expected value with the state it found, so each of the two
    // tries needs a variable of its own.
    AdUnit::State idle = AdUnit::State::Idle;
    AdUnit::State loaded = AdUnit::State::Loaded;
    // A unit already loading keeps that load; a loaded one loads afresh.
    if (!unit->state_.compare_exchange_strong(idle, AdUnit::State::Loading) &&
        !unit->state_.compare_exchange_strong(loaded, AdUnit::State::Loading))
        return;
    // The minimum puts the result after the running pass's time: a handler that loads again on
    // failure cannot keep one pass going for ever.
    post(Job::Load, unit, unitId, std::max(def_.loadDelay, kMinimumDelay));
}

bool HouseAdNetwork::show(const std::shared_ptr<AdUnit>& unit) {
    AdUnit::State loaded = AdUnit::State::Loaded;
    if (!unit->state_.compare_exchange_strong(loaded, AdUnit::State::Showing)) return false;
    queuePresentation(unit, unit->creative_.load());
    post(Job::Opened, unit, {}, 0.0);
    return true;
}

// Does nothing until the banner is loaded; deliver() calls it again when the load arrives and the
// banner still wants to show.
void HouseAdNetwork::bannerWanted(const std::shared_ptr<BannerView>& banner) {
    AdUnit::State loaded = AdUnit::State::Loaded;
    if (banner->state_.compare_exchange_strong(loaded, AdUnit::State::Showing))
        queuePresentation(banner, banner->creative_.load());
}

void HouseAdNetwork::queuePresentation(const std::shared_ptr<AdUnit>& unit, int creative) {
    std::lock_guard lock(mutex_);
    const int token = nextToken_++;
    // The strong reference keeps the unit alive until advance() has presented it; the on-screen
    // entry is weak and serves only to find the unit by token.
    toPresent_.push_back(Pending{Presentation{token, unit->kind(), creative}, unit});
    onScreen_[token] = unit;
}

void HouseAdNetwork::presentationRewarded(int token) {
    std::shared_ptr<AdUnit> unit;
    {
        std::lock_guard lock(mutex_);
        const auto it = onScreen_.find(token);
        if (it != onScreen_.end()) unit = it->second.lock();
    }
    // Posted after the lock is released, since post() takes it. The kind test here is what makes
    // the cast for Job::Rewarded in deliver() valid.
    if (unit && unit->kind() == AdKind::RewardedVideo) post(Job::Rewarded, unit, {}, 0.0);
}

void HouseAdNetwork::presentationClosed(int token) {
    std::shared_ptr<AdUnit> unit;
    {
        std::lock_guard lock(mutex_);
        const auto it = onScreen_.find(token);
        if (it == onScreen_.end()) return;
        unit = it->second.lock();
        onScreen_.erase(it);
    }
    if (!unit) return;
    // Idle comes before the Closed event, so an onAdClosed handler can load the unit again; load()
    // turns a unit that is still Showing away.
    AdUnit::State showing = AdUnit::State::Showing;
    unit->state_.compare_exchange_strong(showing, AdUnit::State::Idle);
    post(Job::Closed, unit, {}, 0.0);
}

bool HouseAdNetwork::hasDueLocked(double now) const {
    return std::any_of(queue_.begin(), queue_.end(), [now](const Item& item) { return item.due <= now; });
}

void HouseAdNetwork::advance(double now) {
    std::vector<Pending> shown;
    {
        std::unique_lock lock(mutex_);
        if (def_.followGameTime) clock_ = now;
        // Without threads the frame itself is the network's thread: it delivers what is due, never waiting.
        if constexpr (!kHaveThreads) deliverDue(lock, nowLocked());
        // Waking the network's thread costs two thread switches: only when a pass has something to deliver.
        if (def_.followGameTime && hasDueLocked(now)) {
            passRequested_ = true;
            wake_.notify_all();
            // The wait releases the mutex, which the network's thread needs for its pass. Calling
            // this from an event handler on that thread would wait for itself.
            passDone_.wait(lock, [this] { return !passRequested_ || stop_; });
        }
        // Taken after the pass, so ads shown by its handlers reach the screen in this frame, and
        // presented without the lock, because the presenter's reports take it.
        shown.swap(toPresent_);
    }
    for (const Pending& pending : shown) {
        const Presentation& p = pending.presentation;
        if (p.kind == AdKind::Banner) {
            const auto& banner = static_cast<const BannerView&>(*pending.unit);
            if (presenter_) presenter_->presentBanner(p, banner.size(), banner.position());
            continue;
        }
        if (presenter_) {
            presenter_->presentFullScreen(p);
            continue;
        }
        // The reward is posted before the close and so has the lower order number; for other kinds
        // the first call posts nothing.
        presentationRewarded(p.token);
        presentationClosed(p.token);
    }
}

void HouseAdNetwork::run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (def_.followGameTime) {
            wake_.wait(lock, [this] { return stop_ || passRequested_; });
            if (stop_) break;
            deliverDue(lock, clock_);
            // Cleared only after delivery, so advance() goes on when the handlers have finished.
            passRequested_ = false;
            passDone_.notify_all();
            continue;
        }
        // Delivery lets go of the lock while handlers run: a stop asked for meanwhile must not be slept through.
        deliverDue(lock, steadySeconds());
        if (stop_) break;
        if (queue_.empty()) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            continue;
        }
        // Sleeps until the earliest job: due at 12.5 and now 12.2 gives 0.3 seconds. A post wakes
        // it sooner and the loop works the time out again.
        const double next = std::min_element(queue_.begin(), queue_.end(), [](const Item& a, const Item& b) {
                                return a.due < b.due;
                            })->due;
        wake_.wait_for(lock, std::chrono::duration<double>(std::max(0.0, next - steadySeconds())));
    }
}

// Oldest first among equal times; items posted by the handlers join the same pass when already due.
void HouseAdNetwork::deliverDue(std::unique_lock<std::mutex>& lock, double now) {
    // Searches afresh each round, because handlers and other threads may change the queue while it
    // is unlocked. At 2.5, with jobs due at 2.0 (orders 7 and 4) and 3.0, order 4 goes first, then
    // 7, and the last stays.
    for (;;) {
        auto due = queue_.end();
        for (auto it = queue_.begin(); it != queue_.end(); ++it)
            if (it->due <= now && (due == queue_.end() || it->due < due->due ||
                                   (it->due == due->due && it->order < due->order)))
                due = it;
        if (due == queue_.end()) return;
        const Item item = *due;
        queue_.erase(due);
        lock.unlock();
        deliver(item);
        lock.lock();
    }
}

// Steps the 32-bit state, which wraps, and scales its upper 24 bits to a fraction. Seed 1 gives
// 1015568748, then 3967065 / 16777216, about 0.236: a fill at rate 0.25, none at 0.2.
bool HouseAdNetwork::drawFill() {
    random_ = random_ * 1664525u + 1013904223u;
    const double draw = static_cast<double>(random_ >> 8) / static_cast<double>(1u << 24);
    return draw < fillRate_.load();
}

void HouseAdNetwork::deliver(const Item& item) {
    const std::shared_ptr<AdUnit> unit = item.unit.lock();
    if (!unit) return;
    switch (item.job) {
        case Job::Load: {
            const bool forced = forcedFailures_.load() > 0 && forcedFailures_.fetch_sub(1) > 0;
            // The draw comes first, so a forced failure uses one up too and later loads get the
            // same draws as without it.
            const bool filled = drawFill() && !forced;
            // The state changes before the event fires, so a handler can show a loaded unit or
            // reload a failed one at once.
            AdUnit::State loading = AdUnit::State::Loading;
            if (!unit->state_.compare_exchange_strong(loading, filled ? AdUnit::State::Loaded : AdUnit::State::Idle))
                return;
            if (!filled) {
                unit->onAdFailedToLoad.fire("No fill");
                return;
            }
            unit->creative_ = fills_++;
            unit->onAdLoaded.fire();
            if (unit->kind() == AdKind::Banner) {
                auto banner = std::static_pointer_cast<BannerView>(unit);
                if (banner->wantsShow()) bannerWanted(banner);
            }
            return;
        }
        case Job::Opened:
            unit->onAdOpening.fire();
            if (unit->kind() == AdKind::RewardedVideo) static_cast<RewardedVideoAd&>(*unit).onAdStarted.fire();
            return;
        case Job::Rewarded:
            static_cast<RewardedVideoAd&>(*unit).onAdRewarded.fire(def_.rewardAmount, def_.rewardType);
            return;
        case Job::Closed:
            unit->onAdClosed.fire();
            return;
    }
}

}  // namespace platform::ads
