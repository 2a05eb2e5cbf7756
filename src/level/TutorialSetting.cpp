/*
 * Plays a hint as a chain of pen clips, one per dashed picture. At start each picture becomes a
 * path and the pen gets a continuation; PlayTutorialByIndex then tweens the pen along one path,
 * and the clip's end leads through PenController to OnMoveToEnd, whose routine plays the next clip
 * or ends the hint. The clip index is static and so shared between instances.
 */
#include "level/TutorialSetting.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "level/DashedHandler.h"
#include "level/PenController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/Log.h"

namespace {

constexpr int kSecondaryButton = 1;

// The pause after a clip, then the next step; a negative pause runs the step at once, when started.
class ClipContinuation : public platform::Routine {
public:
    ClipContinuation(float pause, std::function<void()> next) : pause_(pause), next_(std::move(next)) {}

    // With a pause of 0.5 the first call sets up the wait and returns true, and the second runs
    // next_ and finishes. With -1 the first call already runs next_.
    bool moveNext() override {
        if (waited_ || pause_ < 0.0f) {
            next_();
            return false;
        }
        waited_ = true;
        wait_ = platform::WaitInstruction::forSeconds(pause_);
        return true;
    }
    const platform::WaitInstruction* current() const override { return &wait_; }

private:
    float pause_;
    std::function<void()> next_;
    platform::WaitInstruction wait_;
    bool waited_ = false;
};

}  // namespace

void TutorialSetting::start() {
    buildPaths();
    args = {};
    if (!penPicture) return;
    if (!allPath.empty() && !allPath.front().empty())
        penPicture->transform().setPosition(allPath.front().front());
    auto& pen = penPicture->addComponent<PenController>();
    // The lambda lives on the pen, so it holds a handle, which reads as null if this component is
    // destroyed first.
    platform::Handle<TutorialSetting> self = this;
    pen.moveToEnd = [self](int next) -> std::unique_ptr<platform::Routine> {
        return self ? self->OnMoveToEnd(next) : nullptr;
    };
    penPicture->setActive(false);
}

void TutorialSetting::buildPaths() {
    allPath.clear();
    currentAniIndex = 0;
    for (std::size_t k = 0; k < allDashed.size(); ++k) {
        const std::vector<platform::Vector2> dashes =
            DashedHandler::getDashedPositionFromSprite(*allDashed[k]);
        // A missing flag counts as false, and false reverses: of 3 dashes, path[0] takes
        // dashes[2].
        const bool keepOrder = k < isRevert.size() && isRevert[k];
        std::vector<platform::Vector3> path(dashes.size());
        for (std::size_t i = 0; i < dashes.size(); ++i) {
            const platform::Vector2 d = keepOrder ? dashes[i] : dashes[dashes.size() - 1 - i];
            path[i] = {d.x, d.y, 0.0f};
        }
        // Added even when empty, so indices into allPath keep matching allDashed.
        allPath.push_back(std::move(path));
    }
}

void TutorialSetting::update() {
    if (engine().input().getMouseButtonDown(kSecondaryButton)) StopCurrentTutorial();
}

void TutorialSetting::UpdateOnEditor() {
    if (isRevert.size() == allDashed.size()) return;
    // Existing flags keep their places: 2 flags for 3 pictures become those 2 and a false, while
    // surplus flags are cut.
    std::vector<bool> resized(allDashed.size(), false);
    std::copy_n(isRevert.begin(), std::min(isRevert.size(), resized.size()), resized.begin());
    isRevert = std::move(resized);
}

void TutorialSetting::StartTutorial() { PlayTutorialByIndex(0, true); }

void TutorialSetting::PlayTutorialByIndex(int index, bool isContinuous) {
    if (index < 0 || index >= static_cast<int>(allDashed.size())) {
        Log::e("animation index out of range,please check again!");
        return;
    }
    if (!penPicture) return;
    penPicture->setActive(true);
    // StopCurrentTutorial finds the running tween by this name.
    args.name = clipName(index);
    if (static_cast<std::size_t>(index) < allPath.size())
        args.path = allPath[static_cast<std::size_t>(index)];
    args.time = clipTime;
    args.ease = platform::Ease::Linear;
    // Without the completion message the pen traces this one clip and the chain stops there.
    if (isContinuous) {
        args.onComplete = std::string(PenController::kMoveToEndMessage);
        args.onCompleteTarget = penPicture.get();
    }
    platform::moveAlongPath(*penPicture, args);
    // Cleared so that the completion settings of a continuous clip do not carry over into a later
    // single one.
    args = {};
}

void TutorialSetting::StopCurrentTutorial() {
    platform::stopTween(clipName(currentAniIndex));
    currentAniIndex = 0;
    ++playSerial_;
}

std::unique_ptr<platform::Routine> TutorialSetting::OnMoveToEnd(int currenAni) {
    platform::Handle<TutorialSetting> self = this;
    // If a stop raises playSerial_ from 0 to 1 during the pause, the captured 0 no longer matches
    // and the clip is not played.
    const int serial = playSerial_;
    // The index was advanced before this call: with 3 pictures, 1 and 2 play on and 3 ends the
    // hint with no closing pause.
    if (currenAni < static_cast<int>(allDashed.size()))
        return std::make_unique<ClipContinuation>(intervalTime, [self, serial, currenAni] {
            if (self && self->playSerial_ == serial) self->PlayTutorialByIndex(currenAni, true);
        });
    return std::make_unique<ClipContinuation>(-1.0f, [self] {
        if (self) self->endTutorial();
    });
}

void TutorialSetting::endTutorial() {
    if (penPicture) penPicture->setActive(false);
    currentAniIndex = 0;
}
