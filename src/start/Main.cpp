#include "start/Main.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/store/Files.h"
#include "progress/Log.h"
#include "progress/UIConst.h"

namespace StartScene {

void Main::start() {
    const std::filesystem::path folder =
        std::filesystem::path(engine().app().persistentDataPath() + UIConst::SCREENSHOTFOLDER);
    if (!platform::files::isDirectory(folder) && !platform::files::createDirectories(folder))
        Log::e("BOOT: cannot create " + folder.string());
    engine().loadScene(nextScene);
}

}  // namespace StartScene
