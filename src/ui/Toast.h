// A one-line message pop-up. It hides by itself: it shows for about two seconds, then fades out; a new
// message starts it over.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace platform {
class Engine;
class Text;
}  // namespace platform

class Toast : public platform::Component {
public:
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.3f;

    platform::Text* infoText = nullptr;

    // Sets the text, activates the toast and starts its time over.
    void show(const std::string& info);
    // Shows `info` on the open screen's toast; false when the screen has none.
    static bool showOnScreen(platform::Engine& engine, const std::string& info);
    // The message on screen, if the toast shows.
    std::optional<std::string> shownText() const;

protected:
    void update() override;

private:
    void setAlpha(float alpha);

    float shownFor_ = 0.0f;
};
