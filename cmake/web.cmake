# The browser build (Emscripten): WebGL 2 on the page's canvas, Web Audio through Emscripten's
# OpenAL, the browser's storage and fetch. Bullet comes from tools/build-bullet-wasm.
set(RINGFALL_BULLET_WASM ${CMAKE_SOURCE_DIR}/build/bullet-wasm
    CACHE PATH "Bullet's libraries and headers built for WebAssembly")
if(NOT EXISTS ${RINGFALL_BULLET_WASM}/lib/libLinearMath.a)
  message(FATAL_ERROR "no Bullet for WebAssembly in ${RINGFALL_BULLET_WASM}: run tools/build-bullet-wasm")
endif()
# The header-only libraries of the Debian packages, through a folder of their own so that no
# other host header reaches the browser build.
set(HOST_HEADERS ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${HOST_HEADERS})
foreach(dir nlohmann glm stb)
  file(CREATE_LINK /usr/include/${dir} ${HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()

# Content files hold JSON the game reads through nlohmann's exceptions: keep them on. EM_ASM
# names its arguments $0, $1...
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine
                    -Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions)

add_library(ringfall_engine STATIC ${ENGINE_SOURCES})
target_include_directories(ringfall_engine PUBLIC src)
target_include_directories(ringfall_engine SYSTEM PUBLIC ${CMAKE_SOURCE_DIR}/src/engine/web/compat
                           ${RINGFALL_BULLET_WASM}/include
                           ${HOST_HEADERS} ${HOST_HEADERS}/stb)
target_compile_options(ringfall_engine PUBLIC ${BULLET_MATH_FLAGS})
target_link_libraries(ringfall_engine PUBLIC ${RINGFALL_BULLET_WASM}/lib/libBulletDynamics.a
                      ${RINGFALL_BULLET_WASM}/lib/libBulletCollision.a
                      ${RINGFALL_BULLET_WASM}/lib/libLinearMath.a)

add_library(ringfall_web STATIC ${GL_BACKEND_SOURCES} ${OPENAL_BACKEND_SOURCES}
            ${REMOTE_BACKEND_SOURCES} ${WEB_BACKEND_SOURCES})
target_link_libraries(ringfall_web PUBLIC ringfall_engine)
target_link_options(ringfall_web PUBLIC -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal
                    -sFETCH=1 -lidbfs.js "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/engine/web/browser_dates.js"
                    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/engine/web/browser_tabs.js")
set(RINGFALL_PLATFORM ringfall_web)

# The fonts there are, packed into fonts/ as the desktop links them. The bold fallback face goes
# only where the display face is missing: it would be a third of the download, never read.
set(RINGFALL_PACKED_FONTS)
foreach(font ${RINGFALL_FONTS})
  get_filename_component(font_name ${font} NAME)
  if(font_name STREQUAL "DejaVuSans-Bold.ttf" AND EXISTS ${RINGFALL_FONT_ROOT}/comfortaa/Comfortaa-Bold.ttf)
    continue()
  endif()
  if(EXISTS ${RINGFALL_FONT_ROOT}/${font})
    list(APPEND RINGFALL_PACKED_FONTS ${RINGFALL_FONT_ROOT}/${font})
  else()
    message(WARNING "${font_name} not found: the UI falls back to another face")
  endif()
endforeach()

# The page: our HTML shell, the script, the wasm and the packed content, all in site/.
function(add_web_page)
  set(site ${CMAKE_BINARY_DIR}/site)
  add_executable(ringfall src/app/web_main.cpp)
  set_target_properties(ringfall PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX .js)
  target_link_libraries(ringfall PRIVATE ringfall_app)
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
  set_target_properties(ringfall PROPERTIES LINK_DEPENDS
    "${content};${RINGFALL_PACKED_FONTS};${CMAKE_SOURCE_DIR}/src/engine/web/browser_dates.js;${CMAKE_SOURCE_DIR}/src/engine/web/browser_tabs.js")
  target_link_options(ringfall PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=FS,ccall -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data")
  foreach(font ${RINGFALL_PACKED_FONTS})
    get_filename_component(font_name ${font} NAME)
    target_link_options(ringfall PRIVATE "SHELL:--preload-file ${font}@/fonts/${font_name}")
  endforeach()
  # tools/web_package.mjs makes the site's page, service worker and manifest from
  # src/app/web/.
endfunction()
