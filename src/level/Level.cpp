#include "level/Level.h"

#include <algorithm>

#include "level/Character.h"
#include "level/LevelEvents.h"
#include "level/LevelTuning.h"
#include "level/PlayArea.h"
#include "level/Target.h"
#include "level/TutorialSetting.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/ReferenceCanvas.h"
#include "progress/GlobalConfig.h"
#include "progress/UIConst.h"

platform::GameObject& Level::spawn(const platform::Template& tmpl, platform::Transform& marker,
                                   const char* name) {
    platform::GameObject& object = engine().instantiate(tmpl, &gameObject());
    object.transform().setPosition(marker.position());
    object.setName(name);
    return object;
}

void Level::awake() {
    if (characterTemplate && characterPosition)
        character = spawn(characterTemplate, *characterPosition, "Character").getComponent<Character>();
    if (targetTemplate && targetPosition)
        target = spawn(targetTemplate, *targetPosition, "Target").getComponent<Target>();
    if (characterPosition) engine().destroy(characterPosition->gameObject());
    if (targetPosition) engine().destroy(targetPosition->gameObject());
    characterPosition = nullptr;
    targetPosition = nullptr;
    if (tutorialSetting && tutorialPen) tutorialSetting->penPicture = &engine().instantiate(tutorialPen);
    setView();
}

void Level::start() {
    if (!character || !character->rigidbody2D || !LevelTuning::current) return;
    character->rigidbody2D->setMass(LevelTuning::current->characterMass);
}

void Level::update() {
    if (engine().screenWidth() != fittedWidth_ || engine().screenHeight() != fittedHeight_) frameCamera();
}

// Single precision throughout, in the written order: the figures are part of the level layout.
Level::View Level::viewFor(int screenWidth, int screenHeight) {
    const float r = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    const float H = r * 887.0f;
    if (r > 1.77f) {
        float c = H * 0.5f + (-736.0f) + (-105.0f);
        if (GlobalConfig::IS_IPHONEX) c = c + (-105.0f);
        return {(H / 1920.0f) * 5.0f, (10.0f / H) * c};
    }
    return {5.0f / (((H + (-105.0f)) * 10.0f / H) / 7.6666665f),
            (-10.0f / H) * (H * 0.5f - (H + (-105.0f)) * 0.5f)};
}

void Level::setView() {
    placedY_ = viewFor(engine().screenWidth(), engine().screenHeight()).y;
    if (LevelEvents::listener) LevelEvents::listener->onLevelPlaced(placedY_);
    transform().setPosition({0.0f, placedY_, 0.0f});
    frameCamera();
}

void Level::frameCamera() {
    fittedWidth_ = engine().screenWidth();
    fittedHeight_ = engine().screenHeight();
    platform::Camera* camera = platform::Camera::main(engine());
    if (!camera) return;
    const View view = viewFor(fittedWidth_, fittedHeight_);
    const float height = static_cast<float>(fittedHeight_);
    // In level space: the line at the top of the screen, and the lowest line the banner leaves free.
    const float top = view.size - view.y;
    const float strip = UIConst::BANNER_STRIP * platform::canvas::scale(fittedWidth_, fittedHeight_);
    const float pixelsPerUnit =
        std::min(height / (2.0f * view.size), (height - strip) / (top - PlayArea::kBottom));
    const float size = height / (2.0f * pixelsPerUnit);
    camera->setOrthographicSize(size);
    platform::Vector3 eye = camera->transform().position();
    eye.y = placedY_ + top - size;
    camera->transform().setPosition(eye);
}
