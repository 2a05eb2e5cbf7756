# The libraries of the browser build, from the prefix scripts/web-build makes (web/deps.mk), under the same
# target names the desktop's packages give, so the rest of the build is the same.
set(INKFALL_WEB_PREFIX "" CACHE PATH "The browser build's library prefix (scripts/web-build makes it)")
if(NOT EXISTS "${INKFALL_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "INKFALL_WEB_PREFIX does not hold the browser libraries; run scripts/web-build")
endif()

function(inkfall_web_library target archive)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${INKFALL_WEB_PREFIX}/lib/${archive}")
  if(ARGN)
    set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES ${ARGN})
  endif()
endfunction()

# Emscripten puts its own SDL 1 headers on the include path: ours must come first.
inkfall_web_library(SDL2::SDL2 libSDL2.a)
target_include_directories(SDL2::SDL2 BEFORE INTERFACE "${INKFALL_WEB_PREFIX}/include/SDL2"
  "${INKFALL_WEB_PREFIX}/include")
inkfall_web_library(inkfall_web_z libz.a)
inkfall_web_library(inkfall_web_png libpng.a inkfall_web_z)
inkfall_web_library(inkfall_web_freetype libfreetype.a inkfall_web_z)
inkfall_web_library(inkfall_web_ogg libogg.a)
inkfall_web_library(inkfall_web_vorbis libvorbis.a inkfall_web_ogg)
inkfall_web_library(SDL2_image::SDL2_image libSDL2_image.a inkfall_web_png)
inkfall_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a inkfall_web_freetype)
inkfall_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a inkfall_web_vorbis)
inkfall_web_library(box2d::box2d libbox2d.a)
inkfall_web_library(PkgConfig::POLYCLIPPING libpolyclipping.a)
foreach(target box2d::box2d PkgConfig::POLYCLIPPING)
  target_include_directories(${target} INTERFACE "${INKFALL_WEB_PREFIX}/include")
endforeach()
target_include_directories(PkgConfig::POLYCLIPPING INTERFACE "${INKFALL_WEB_PREFIX}/include/polyclipping")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${INKFALL_WEB_PREFIX}/include")
# No threads in the browser build (platform/core/Threads.h says why).
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

add_compile_options(-fwasm-exceptions "SHELL:$<$<COMPILE_LANGUAGE:CXX>:-include ${CMAKE_CURRENT_LIST_DIR}/cxx20.h>")
add_link_options(-fwasm-exceptions)
