# The game as the page's program: inkfall.js, inkfall.wasm and inkfall.data (the assets at /assets and the
# interface's fonts at the paths the desktop finds them).
add_executable(inkfall ${INKFALL_SRC}/app/BrowserMain.cpp)
target_link_libraries(inkfall PRIVATE inkfall_app platform_web)
set(inkfall_fonts /usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf
  /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf)
set(inkfall_packed "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
foreach(font IN LISTS inkfall_fonts)
  list(APPEND inkfall_packed "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(inkfall PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=inkfall_page_needs
  --js-library ${INKFALL_SRC}/platform/web/Browser.js ${inkfall_packed})
set_property(TARGET inkfall APPEND PROPERTY LINK_DEPENDS ${inkfall_fonts} ${INKFALL_SRC}/platform/web/Browser.js)
