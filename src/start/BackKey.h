// The desktop's Esc (and a phone's back button) in the start scene: one page back.
#pragma once

namespace StartScene {

// True when the start scene went back a page; false outside it or on the start page.
bool handleBackKey();

}  // namespace StartScene
