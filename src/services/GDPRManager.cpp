/*
 * Shows the consent dialog after a delay and stores the answer as 1 or 0 in the preferences, where
 * the ad requests pick it up.
 */
#include "services/GDPRManager.h"

#include "gameplay/RoutineHelper.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "services/ServiceSettings.h"
#include "ui/LinkOpener.h"

std::string GDPRManager::consentKey() const { return ServiceSettings::consentKey(Hash); }

void GDPRManager::start() {
    if (PrivacyMenu) PrivacyMenu->setActive(false);
    startRoutine(RoutineHelper::StartRoutineDelay(Timer, Delegates::CommonCallBack([this] { Openit(); })));
}

void GDPRManager::Openit() {
    platform::PreferenceStore& prefs = engine().prefs();
    // The opened key turns 1 after the first run, so the dialog shows once; the consent key stays
    // 0 after a refusal, so with WPN it returns.
    const std::string key = WPN ? consentKey() : openedKey();
    if (PrivacyMenu && prefs.getInt(key, 0) == 0) PrivacyMenu->setActive(true);
    // Written after the check above; set earlier, it would suppress the very first showing.
    prefs.setInt(openedKey(), 1);
}

void GDPRManager::UsePerso() {
    engine().prefs().setInt(consentKey(), 1);
    if (PrivacyMenu) PrivacyMenu->setActive(false);
}

void GDPRManager::UseNonPerso() {
    engine().prefs().setInt(consentKey(), 0);
    if (PrivacyMenu) PrivacyMenu->setActive(false);
}

void GDPRManager::OpenPrivacyPolicy() {
    LinkOpener::open(engine(), Link, "privacy policy");
}

void CopyScript::update() {
    if (!editing || !GDPRM) return;
    TextInfo = ServiceSettings::consentKey(GDPRM->Hash);
}
