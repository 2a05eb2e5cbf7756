// The Editor scene through the real scene headless: its buttons pressed where --ui-dump shows them, the
// level pressed and dragged in level space (the document's coordinates), as a finger would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "editor/EditorRequest.h"
#include "editor/LevelEditor.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UITree.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"

namespace editor_test {

using platform::Vector2;
using testing_support::Harness;

class EditorScene : public testing::Test {
protected:
    explicit EditorScene(testing_support::HarnessDef def = {}) : harness(std::make_unique<Harness>(def)) {}

    void open(EditorRequest request = {}) {
        requestEditor(harness->engine(), std::move(request));
        harness->start(Scenes::kEditor);
        harness->step(2);
        ASSERT_NE(LevelEditor::current(), nullptr);
    }

    LevelEditor& editor() const { return *LevelEditor::current(); }
    const LevelData& level() const { return editor().session().document.level(); }

    // Presses the first shown button with this handler; false when none takes presses.
    bool press(std::string_view handler) {
        for (const platform::UINode& node : platform::listUIElements(harness->engine()))
            if (node.handler && *node.handler == handler && node.interactable) {
                const Vector2 at{node.rect.x + node.rect.width * 0.5f, node.rect.y + node.rect.height * 0.5f};
                platform::Input& input = harness->engine().input();
                input.scriptMouseMove(at);
                input.scriptMouseDown(0, at);
                harness->step();
                input.scriptMouseUp(0, at);
                harness->step();
                return true;
            }
        return false;
    }

    Vector2 world(Vector2 levelPoint) const {
        return {levelPoint.x, levelPoint.y + editor().view()->placedY()};
    }
    // A press at `from`, moved to each point one frame each, released at the last.
    void drag(Vector2 from, const std::vector<Vector2>& through) {
        harness->engine().input().scriptMouseMove(harness->toScreen(world(from)));
        harness->pressAt(world(from));
        harness->step();
        for (const Vector2& p : through) {
            harness->moveTo(world(p));
            harness->step();
        }
        harness->releaseAt(world(through.empty() ? from : through.back()));
        harness->step();
    }
    void tap(Vector2 at) { drag(at, {}); }

    std::unique_ptr<Harness> harness;
};

}  // namespace editor_test
