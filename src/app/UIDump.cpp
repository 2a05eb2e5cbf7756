/*
 * Flattens the listed interface nodes into JSON text, which writeUIDump() passes on to a file,
 * logging an error if that fails.
 */
#include "app/UIDump.h"

#include <nlohmann/json.hpp>

#include "platform/core/LogChannel.h"
#include "platform/store/Files.h"
#include "platform/ui/UITree.h"

std::string uiDump(platform::Engine& engine) {
    // Starts as an array so that no elements give "[]" and not "null".
    nlohmann::json all = nlohmann::json::array();
    for (const platform::UINode& node : platform::listUIElements(engine)) {
        nlohmann::json j;
        j["name"] = node.name;
        j["path"] = node.path;
        j["kind"] = node.kind;
        j["rect"] = {node.rect.x, node.rect.y, node.rect.width, node.rect.height};
        // An absent optional leaves its key out, so readers must test for it.
        if (node.text) j["text"] = *node.text;
        if (node.picture) j["picture"] = *node.picture;
        j["interactable"] = node.interactable;
        if (node.handler) j["handler"] = *node.handler;
        all.push_back(std::move(j));
    }
    return all.dump(1);
}

bool writeUIDump(platform::Engine& engine, const std::filesystem::path& file) {
    if (platform::files::writeAtomically(file, uiDump(engine))) return true;
    platform::log::error("inkfall", "cannot write " + file.string());
    return false;
}
