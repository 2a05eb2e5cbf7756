/*
 * Builds the playable level in awake, sets the character's mass in start, then polls the screen
 * size each frame. The first fit, setView, moves the level root and records its height in
 * placedY_; later fits leave the root alone and move the camera instead. Both take the offset
 * between level and camera from viewFor.
 */
#include "level/Level.h"

#include "level/Character.h"
#include "level/LevelEvents.h"
#include "level/LevelTuning.h"
#include "level/Target.h"
#include "level/TutorialSetting.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "progress/GlobalConfig.h"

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
    // The markers go only after spawn has read their positions, and the pointers are cleared
    // because their objects are being destroyed.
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
    if (engine().screenWidth() != fittedWidth_ || engine().screenHeight() != fittedHeight_)
        followScreenSize();
}

// Single precision throughout, in the written order: the figures are part of the level layout.
Level::View Level::viewFor(int screenWidth, int screenHeight) {
    const float r = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    const float H = r * 887.0f;
    // A 1080 x 1920 screen has r = 1.778 and H = 1577, so it lands here: c = -52.6, size 4.11, y =
    // -0.33.
    if (r > 1.77f) {
        float c = H * 0.5f + (-736.0f) + (-105.0f);
        if (GlobalConfig::IS_IPHONEX) c = c + (-105.0f);
        return {(H / 1920.0f) * 5.0f, (10.0f / H) * c};
    }
    // A 3:4 screen has H = 1183, which gives size 4.21; y reduces to -525 / H, here -0.44.
    return {5.0f / (((H + (-105.0f)) * 10.0f / H) / 7.6666665f),
            (-10.0f / H) * (H * 0.5f - (H + (-105.0f)) * 0.5f)};
}

void Level::setView() {
    fittedWidth_ = engine().screenWidth();
    fittedHeight_ = engine().screenHeight();
    const View view = viewFor(fittedWidth_, fittedHeight_);
    placedY_ = view.y;
    if (platform::Camera* camera = platform::Camera::main(engine())) camera->setOrthographicSize(view.size);
    if (LevelEvents::listener) LevelEvents::listener->onLevelPlaced(view.y);
    transform().setPosition({0.0f, view.y, 0.0f});
}

void Level::followScreenSize() {
    fittedWidth_ = engine().screenWidth();
    fittedHeight_ = engine().screenHeight();
    platform::Camera* camera = platform::Camera::main(engine());
    if (!camera) return;
    const View view = viewFor(fittedWidth_, fittedHeight_);
    camera->setOrthographicSize(view.size);
    platform::Vector3 eye = camera->transform().position();
    // Keeps the level at view.y relative to the camera: with the level placed at -0.33 and a new
    // view.y of -0.44, the eye rises to 0.11.
    eye.y = placedY_ - view.y;
    camera->transform().setPosition(eye);
}
