// The consent choice for personalised ads: after `Timer` seconds the dialog shows at the first start (or,
// with `WPN`, at every start until personalised ads are accepted); its buttons store the choice under the
// one consent key that the ad requests read (ServiceSettings::consentKey), and its link opens the policy.
// Depends on the engine, gameplay/RoutineHelper and services/ServiceSettings.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "shared/GameState.h"

namespace platform {
class GameObject;
}

class GDPRManager : public platform::Component {
public:
    platform::GameObject* PrivacyMenu = nullptr;
    std::string Link;
    bool WPN = false;
    float Timer = 1.0f;
    std::string Hash;

    void UsePerso();
    void UseNonPerso();
    void OpenPrivacyPolicy();

    std::string consentKey() const;
    std::string openedKey() const { return "Opened" + Hash; }

protected:
    void start() override;

private:
    void Openit();
};

// An editing aid: shows the consent key the ads read, composed from the manager's Hash, while a scene is
// edited. The game never edits its scenes, so in a running game it does nothing.
class CopyScript : public platform::Component {
public:
    static inline EngineOwned<bool> editing = false;

    GDPRManager* GDPRM = nullptr;
    std::string TextInfo;

protected:
    void update() override;
};
