// The services a scene carries as data: the analytics manager with the scene's screen report, and on the
// start scene the consent dialog.
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/ui/UIFactory.h"
#include "scenes/PlayScreenArt.h"
#include "scenes/Looks.h"
#include "scenes/Scenes.h"
#include "services/FireBaseManager.h"
#include "services/GDPRManager.h"
#include "services/ServiceSettings.h"

namespace Scenes {
namespace {

namespace ui = platform::ui;
namespace art = PlayScreenArt;
using platform::GameObject;
using platform::RectDef;
using looks::kWhite;
using looks::rounded;

// Above the house ads (100): the choice is about them, and no banner or interstitial may cover it.
constexpr int kConsentSortOrder = 110;
constexpr float kConsentDelay = 1.0f;

// The handler string is passed along in the button's definition, while onClick is attached as a
// listener, so a change to what a press does has to be made in both. The callers step y by 160
// (80, 240, 400) and the buttons are 130 high, which leaves 30 between neighbours.
void choice(GameObject& parent, const char* name, const char* label, float y, platform::Color color,
            const char* handler, std::function<void()> onClick) {
    ui::createButton(parent, name, RectDef::anchored({0.5f, 0.0f}, {640.0f, 130.0f}, {0.0f, y}),
                     rounded(color, 60.0f),
                     {.handler = handler}, {.text = label, .fontSize = 54.0f, .color = kWhite, .bold = true})
        .addListener(std::move(onClick));
}

}  // namespace

void addAnalytics(platform::Engine& e) {
    // The manager's object is created before the one that carries the screen report.
    e.createObject("FireBaseManager").addComponent<FireBaseManager>();
    e.createObject("ScreenView").addComponent<ScreenView>();
}

void addConsent(platform::Engine& e) {
    const ServiceSettings settings = ServiceSettings::read(e.resources());
    GameObject& canvas = ui::createCanvas(e, "GDPR", {.sortOrder = kConsentSortOrder});
    GDPRManager& gdpr = canvas.addComponent<GDPRManager>();
    gdpr.Link = settings.privacyPolicyUrl;
    gdpr.Hash = settings.consentHash;
    gdpr.WPN = false;
    gdpr.Timer = kConsentDelay;
    // A plain pointer is enough because both components sit on the same canvas object.
    canvas.addComponent<CopyScript>().GDPRM = &gdpr;

    // The shade fills the canvas and the panel is its child, so switching this one object on or
    // off takes the title, the text and the three buttons with it.
    GameObject& menu = ui::createImage(canvas, "PrivacyMenu", RectDef::fill(), {.color = art::kShade}).gameObject();
    GameObject& panel = ui::createImage(menu, "Panel", RectDef::anchored({0.5f, 0.5f}, {900.0f, 1100.0f}),
                                        rounded(art::kPanel, 48.0f))
                            .gameObject();
    ui::createText(panel, "Title", RectDef::anchored({0.5f, 1.0f}, {800.0f, 120.0f}, {0.0f, -110.0f}),
                   {.text = "Ads chosen for you?", .fontSize = 64.0f, .color = art::kInkText, .bold = true});
    ui::createText(panel, "Body", RectDef::anchored({0.5f, 1.0f}, {780.0f, 200.0f}, {0.0f, -300.0f}),
                   {.text = "Inkfall shows ads between levels. Allow ads picked for your interests, or keep "
                            "them general.",
                    .fontSize = 44.0f,
                    .color = art::kSoftText,
                    .wrap = true});
    // The button callbacks hold a handle by value instead of the local reference and test it at
    // each press, so a press does nothing once the manager is gone.
    platform::Handle<GDPRManager> handle = gdpr;
    choice(panel, "Accept", "Allow", 400.0f, art::kPrimary, "UsePerso", [handle] {
        if (handle) handle->UsePerso();
    });
    choice(panel, "Decline", "Keep general", 240.0f, art::kSoftText, "UseNonPerso", [handle] {
        if (handle) handle->UseNonPerso();
    });
    choice(panel, "Policy", "Privacy policy", 80.0f, art::kButton, "OpenPrivacyPolicy", [handle] {
        if (handle) handle->OpenPrivacyPolicy();
    });
    // Set last, when the panel and its buttons are complete, so the manager never holds a
    // half-built menu.
    gdpr.PrivacyMenu = &menu;
}

}  // namespace Scenes
