// Sits on the hint pen: receives the end of each pen clip from the tween and runs the continuation
// that the hint installed, on the pen, so it ends with the pen.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

// Continuation after a clip: given the index of the next clip, the routine to run.
using MoveToEnd = std::function<std::unique_ptr<platform::Routine>(int)>;

class PenController : public platform::Component {
public:
    static constexpr std::string_view kMoveToEndMessage = "OnMoveToEnd";

    MoveToEnd moveToEnd;

    void OnMoveToEnd();

protected:
    void onMessage(std::string_view name) override;
};
