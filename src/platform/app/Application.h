// The running application as the game sees it: where its assets and saved data live, its identifier,
// opening web links and asking to quit. Depends on platform/core and platform/store only.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Subsystem.h"

namespace platform {

struct ApplicationDef {
    std::filesystem::path dataPath;            // the assets folder; required
    std::filesystem::path persistentDataPath;  // empty: the user's XDG data folder for the game
    std::string identifier = "games.inkfall";  // required
};

class Application : public Subsystem {
public:
    using UrlOpener = std::function<bool(const std::string&)>;

    explicit Application(ApplicationDef def);

    const std::filesystem::path& dataPath() const { return dataPath_; }
    // Absolute, without a trailing slash; the folder is created on first use.
    std::string persistentDataPath() const;
    const std::filesystem::path& persistentDataFolder() const;
    const std::string& identifier() const { return identifier_; }
    // False, with an error line, when a write of `path` would follow a symbolic link planted below the data
    // folder (so leave it); paths outside the folder are not its business.
    bool writeStaysInData(const std::filesystem::path& path) const;

    // Opens absolute http:// or https:// links only; anything else is refused with an error line. Returns
    // whether the link was handed to the opener. Does not wait for the browser.
    bool openUrl(std::string_view url);
    // Why openUrl would refuse `url`, or nullptr when it would open it; settings check their links with it
    // when they are read.
    static const char* linkRefusal(std::string_view url);
    // Replaces the system opener (xdg-open), so tests see links without starting a browser. Empty restores
    // it.
    void setUrlOpener(UrlOpener opener);

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The folder used when ApplicationDef::persistentDataPath is empty: $XDG_DATA_HOME/inkfall when that is
    // an absolute path, else $HOME/.local/share/inkfall.
    static std::filesystem::path defaultPersistentDataPath();

private:
    std::filesystem::path dataPath_;
    std::filesystem::path persistentDataPath_;
    std::string identifier_;
    UrlOpener opener_;
    mutable bool persistentDataChecked_ = false;
    bool quitRequested_ = false;
};

}  // namespace platform
