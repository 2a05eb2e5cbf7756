#include "level/TutorialSetting.h"

#include "level/DashedHandler.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void TutorialSetting::start() {
    allPath.clear();
    currentAniIndex = 0;
    for (std::size_t k = 0; k < allDashed.size(); ++k) {
        const std::vector<platform::Vector2> dashes = DashedHandler::getDashedPositionFromSprite(*allDashed[k]);
        const bool keepOrder = k < isRevert.size() && isRevert[k];
        std::vector<platform::Vector3> path(dashes.size());
        for (std::size_t i = 0; i < dashes.size(); ++i) {
            const platform::Vector2 d = keepOrder ? dashes[i] : dashes[dashes.size() - 1 - i];
            path[i] = {d.x, d.y, 0.0f};
        }
        allPath.push_back(std::move(path));
    }
    if (!penPicture) return;
    if (!allPath.empty() && !allPath.front().empty()) penPicture->transform().setPosition(allPath.front().front());
    penPicture->setActive(false);
}

// The pen's clips arrive with the hint animation; until then the pen shows where the first stroke starts.
void TutorialSetting::StartTutorial() {
    if (penPicture) penPicture->setActive(true);
}
