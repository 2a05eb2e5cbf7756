// Broken preconditions that scene data or stored input can reach hold in every build, not only where assert
// is compiled in: each is logged as an error and leaves things as they were, and the run carries on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "support/BareEngine.h"
#include "support/ErrorLines.h"

namespace {

using platform::Engine;
using testing_support::BareEngine;

struct BrokenCase {
    const char* name;
    // Breaks the precondition; true when what it touched is as it was before.
    std::function<bool(Engine&)> breakIt;
    std::string error;
};

const std::vector<BrokenCase> kCases = {
    {"UnknownLayerName",
     [](Engine& e) {
         platform::GameObject& stroke = e.createObject("Drawing0");
         stroke.setLayer(2);
         stroke.setLayer(e.layers().nameToLayer("NoSuchLayer"));
         return stroke.layer() == 2;
     },
     "ENGINE: Drawing0: layer -1 out of range, kept 2"},
    {"CollisionOfAnUnknownLayer",
     [](Engine& e) {
         e.physics().ignoreLayerCollision(-1, 0);
         return !e.physics().getIgnoreLayerCollision(0, 0) && !e.physics().getIgnoreLayerCollision(-1, 0);
     },
     "PHYSICS: collision of layers -1 and 0: layer out of range, not changed"},
    {"EmptyTemplate",
     [](Engine& e) {
         platform::GameObject& made = e.instantiate(platform::Template{}, platform::Vector3{1, 2, 0});
         return made.name().empty() && made.children().empty();
     },
     "ENGINE: instantiating an empty template"},
    {"UnknownFirstScene",
     [](Engine& e) {
         e.startWith("nowhere");
         return e.sceneName().empty();
     },
     "ENGINE: unknown first scene \"nowhere\""},
    {"DegenerateCameraSize",
     [](Engine& e) {
         auto& camera = e.createObject("Main Camera").addComponent<platform::Camera>();
         camera.setOrthographicSize(0.0f);
         return camera.orthographicSize() == 5.0f;
     },
     "RENDER: orthographic size 0.000000 is not positive, kept 5.000000"},
    {"PixelsOfTheWrongCount",
     [](Engine&) {
         platform::Texture texture(2, 2, {1, 0, 0, 1});
         const std::vector<platform::Color> one{{0, 1, 0, 1}};
         texture.setPixels(one);
         return texture.getPixel(1, 1).r == 1.0f && texture.getPixel(5, -1).a == 0.0f;
     },
     "TEXTURE: setPixels: 1 colours for 4 pixels, not changed"},
};

class BrokenPrecondition : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenPrecondition, IsLoggedAndChangesNothing) {
    BareEngine engine;
    testing_support::ErrorLines errors;
    EXPECT_TRUE(GetParam().breakIt(engine.engine()));
    EXPECT_EQ(errors.lines, std::vector<std::string>{GetParam().error});
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenPrecondition, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// No reference can stand for a missing subsystem: the program ends with a line that says why, in every build.
TEST(BrokenPreconditionDeathTest, AMissingSubsystemEndsTheRunWithItsReason) {
    EXPECT_DEATH(
        {
            Engine bare({});
            bare.input();
        },
        "ENGINE: a required subsystem is missing");
}

}  // namespace
