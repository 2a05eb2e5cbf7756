// The page a browser build runs in: its address's query, the canvas sized to the viewport at the device pixel
// ratio, links in a new tab, the frame loop handed to the browser, and what the page offers its scripts.
// Engine layer, browser builds only: depends on nothing else in the engine (nlohmann-json for the query).
#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform::web {

// The address's query string, decoded; a key given twice keeps its last value.
std::map<std::string, std::string> queryParameters();

struct CanvasSize {
    int width = 0;
    int height = 0;
    bool operator==(const CanvasSize&) const = default;
};

// Sizes the canvas element for this frame and returns its size in pixels. With no fixed size it fills the
// viewport at the device pixel ratio (so it follows resizing and rotation); a fixed size is drawn at that many
// pixels and shown as large as the viewport allows, keeping its shape.
CanvasSize fitCanvas(int fixedWidth, int fixedHeight);

// Opens an http(s) link in a new tab that cannot reach back into this page.
bool openInNewTab(const std::string& url);

// Hands `frame` to the browser, which calls it before each repaint; returns at once. The frame never blocks:
// the browser keeps the page responsive only while no call of ours is running.
void runFrames(std::function<void()> frame);

// window.inkfall.NAME() for the page's scripts: returns the JSON value of the text `make` gives.
void publish(const std::string& name, std::function<std::string()> make);

// Marks the first drawn frame on the page (window.inkfall.firstFrameMs, from the start of the page's load).
void markFirstFrame();

}  // namespace platform::web
