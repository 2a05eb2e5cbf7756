#include "platform/web/BrowserPage.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

#include <nlohmann/json.hpp>

extern "C" {
char* inkfall_query_json();
void inkfall_fit_canvas(int fixedWidth, int fixedHeight, int* pixels);
int inkfall_open_tab(const char* url);
void inkfall_publish();
void inkfall_first_frame();
}

namespace platform::web {
namespace {

std::function<void()> gFrame;
std::function<std::string()> gSummary;
std::function<std::string()> gUiDump;
std::string gText;  // the last text handed to a script; it copies it before the next call

void frameThunk() { gFrame(); }

// Text made by JavaScript, handed over with malloc.
std::string takeText(char* text) {
    if (!text) return {};
    std::string copy(text);
    std::free(text);
    return copy;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* inkfall_summary() {
    gText = gSummary ? gSummary() : "null";
    return gText.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* inkfall_ui_dump() {
    gText = gUiDump ? gUiDump() : "[]";
    return gText.c_str();
}

std::map<std::string, std::string> queryParameters() {
    const std::string text = takeText(inkfall_query_json());
    std::map<std::string, std::string> query;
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

void publish(std::function<std::string()> summary, std::function<std::string()> uiDump) {
    gSummary = std::move(summary);
    gUiDump = std::move(uiDump);
    inkfall_publish();
}

void markFirstFrame() { inkfall_first_frame(); }

}  // namespace platform::web
