// The single instances and the state the game keeps across scene loads belong to one engine, through the
// real play scene: reloads keep the state, a new engine starts without any of the last one's.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "audio/AudioManager.h"
#include "gameplay/Adjustment.h"
#include "gameplay/FreezeMoving.h"
#include "gameplay/GameController.h"
#include "level/LevelEvents.h"
#include "level/LevelTuning.h"
#include "start/DemoLevel.h"
#include "support/Harness.h"
#include "ui/GameUIController.h"

namespace {

using testing_support::Harness;

TEST(GameStateOfAnEngine, SceneReloadsKeepTheRetriesAndTheUnlockedHint) {
    Harness harness;
    harness.playLevel(1);
    harness.step();
    GameController::tutorialShowLevelIndex = 1;  // as a hint bought for this level leaves it
    harness.reload();
    harness.reload();
    EXPECT_EQ(GameController::retryCount.get(), 2);
    EXPECT_EQ(GameController::preLevel.get(), 1);
    EXPECT_EQ(GameController::tutorialShowLevelIndex.get(), 1);
    EXPECT_EQ(GameController::instance.get(), harness.engine().findObjectOfType<GameController>());
}

TEST(GameStateOfAnEngine, ANewEngineStartsWithNoneOfTheLastOnesState) {
    {
        Harness first;
        first.playLevel(2);
        first.step();
        first.reload();
        GameController::tutorialShowLevelIndex = 2;
        GameController::adsCounter = 3;
        FreezeMoving::freeze = true;
        Demo::Level::targetLevelName = "Level_3";
        ASSERT_NE(GameController::instance.get(), nullptr);
        ASSERT_NE(AudioManager::Instance(), nullptr);
    }
    Harness second;
    EXPECT_EQ(GameController::instance.get(), nullptr);
    EXPECT_EQ(GameUIController::instance.get(), nullptr);
    EXPECT_EQ(Adjustment::instance.get(), nullptr);
    EXPECT_EQ(LevelEvents::listener.get(), nullptr);
    EXPECT_EQ(LevelTuning::current.get(), nullptr);
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    EXPECT_EQ(GameController::retryCount.get(), 0);
    EXPECT_EQ(GameController::preLevel.get(), -1);
    EXPECT_EQ(GameController::tutorialShowLevelIndex.get(), -1);
    EXPECT_EQ(GameController::adsCounter.get(), 0);
    EXPECT_FALSE(FreezeMoving::freeze.get());
    EXPECT_EQ(Demo::Level::targetLevelName.get(), "");

    second.playLevel(2);
    second.step();
    EXPECT_EQ(GameController::instance->currentLevelIndex, 2) << "the stored level, not the last demo pick";
    EXPECT_EQ(GameController::retryCount.get(), 0) << "this engine's first play of level 2";
    EXPECT_NE(AudioManager::Instance(), nullptr);
}

// A second engine stepped on the same thread (the browser's level proof) is current only inside its scope,
// and engines on two threads are each current on their own: each keeps its single instances and values.
TEST(GameStateOfAnEngine, EachEngineKeepsItsOwnStateBesideAnother) {
    Harness game;
    game.playLevel(1);
    game.step();
    GameController* playing = GameController::instance;
    std::unique_ptr<Harness> second;
    {
        platform::Engine::Scope none(nullptr);
        second = std::make_unique<Harness>();
        second->playLevel(2);
        second->step();
        EXPECT_NE(GameController::instance.get(), playing);
        GameController::retryCount = 5;
    }
    EXPECT_EQ(platform::Engine::current(), &game.engine());
    EXPECT_EQ(GameController::instance.get(), playing);
    EXPECT_EQ(GameController::retryCount.get(), 0);
    {
        platform::Engine::Scope its(&second->engine());
        second->step();
        EXPECT_EQ(GameController::retryCount.get(), 5);
    }
    second.reset();  // torn down with itself current, which leaves the game current
    EXPECT_EQ(platform::Engine::current(), &game.engine());
    EXPECT_EQ(GameController::instance.get(), playing);

    std::thread([] {
        EXPECT_EQ(platform::Engine::current(), nullptr);
        Harness other;
        other.playLevel(3);
        other.step();
        EXPECT_EQ(GameController::instance->currentLevelIndex, 3);
        EXPECT_EQ(GameController::retryCount.get(), 0);
    }).join();
    EXPECT_EQ(GameController::instance->currentLevelIndex, 1);
}

}  // namespace
