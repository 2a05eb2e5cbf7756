/*
 * Joins C++ to the page's JavaScript through C functions declared here and one exported back to
 * it. Each maker given to publish() is kept in a list, and its position is the number that
 * inkfall_published() later takes to find it. The frame callback likewise lives in a global,
 * because the browser calls it after runFrames() has returned.
 */
#include "platform/web/BrowserPage.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

extern "C" {
char* inkfall_query_json();
void inkfall_fit_canvas(int fixedWidth, int fixedHeight, int* pixels);
int inkfall_open_tab(const char* url);
void inkfall_publish(const char* name, int index);
void inkfall_first_frame();
}

namespace platform::web {
namespace {

std::function<void()> gFrame;
std::vector<std::function<std::string()>> gPublished;
std::string gText;  // the last text handed to a script; it copies it before the next call

// The main loop takes a plain function pointer, which can't carry a std::function's state.
void frameThunk() { gFrame(); }

// Text made by JavaScript, handed over with malloc.
std::string takeText(char* text) {
    if (!text) return {};
    std::string copy(text);
    std::free(text);
    return copy;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* inkfall_published(int index) {
    const bool known = index >= 0 && static_cast<std::size_t>(index) < gPublished.size();
    // An index outside the list yields "null", which is still valid JSON.
    gText = known ? gPublished[static_cast<std::size_t>(index)]() : "null";
    return gText.c_str();
}

std::map<std::string, std::string> queryParameters() {
    const std::string text = takeText(inkfall_query_json());
    std::map<std::string, std::string> query;
    // With exceptions turned off, malformed text gives a discarded value, which is no object and
    // so ends as an empty map.
    const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (!object.is_object()) return query;
    for (const auto& [key, value] : object.items())
        if (value.is_string()) query[key] = value.get<std::string>();
    return query;
}

CanvasSize fitCanvas(int fixedWidth, int fixedHeight) {
    int pixels[2] = {1, 1};
    inkfall_fit_canvas(fixedWidth, fixedHeight, pixels);
    return {pixels[0], pixels[1]};
}

bool openInNewTab(const std::string& url) { return inkfall_open_tab(url.c_str()) != 0; }

void runFrames(std::function<void()> frame) {
    gFrame = std::move(frame);
    emscripten_set_main_loop(frameThunk, 0, 0);
}

void publish(const std::string& name, std::function<std::string()> make) {
    gPublished.push_back(std::move(make));
    inkfall_publish(name.c_str(), static_cast<int>(gPublished.size()) - 1);
}

void markFirstFrame() { inkfall_first_frame(); }

}  // namespace platform::web
