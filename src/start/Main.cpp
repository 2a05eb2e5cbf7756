#include "start/Main.h"

#include <filesystem>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/store/Files.h"
#include "progress/Log.h"
#include "progress/UIConst.h"
#include "shared/SceneNames.h"

void Main::start() {
    const std::string data = engine().app().persistentDataPath();
    const std::string folder = data + UIConst::SCREENSHOTFOLDER;
    // The boot has no error path of its own: a folder that cannot be made shows as failed saves later.
    if (!platform::files::isDirectory(folder) && !platform::files::createDirectories(folder))
        Log::e("BOOT", "cannot create " + folder);
    Log::i("path" + folder);
    Log::i("persistent data path: " + data);
    engine().loadScene(SceneNames::kStart);
}
