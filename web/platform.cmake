# The browser build (emcmake cmake -DPIROUETTE_WEB_DEPS=...): SDL2, Bullet and pugixml come from
# scripts/web/build-deps, the header-only libraries from the system's include folder
# one library at a time (the host's C headers must never be seen), and web/compat fills
# the gaps of this toolchain's libc++.
set(PIROUETTE_WEB_DEPS "" CACHE PATH "Prefix of the browser builds of SDL2, Bullet and pugixml")
if(NOT EXISTS "${PIROUETTE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "PIROUETTE_WEB_DEPS (${PIROUETTE_WEB_DEPS}) holds no browser SDL2: "
                      "run scripts/web/build-deps first (make web does)")
endif()
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)
# Its clang runs C++20 coroutines through the std::experimental names (web/compat/coroutine).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Coroutines hand control to one another with tail calls, which this clang only emits for
# WebAssembly with the tail-call feature (Chrome 112, Firefox 121, Safari 18.2 and later).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(dir glm nlohmann tweeny stb)
  if(NOT EXISTS ${host_headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
  endif()
endforeach()
function(pirouette_header_library target)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${ARGN})
endfunction()
pirouette_header_library(glm::glm ${host_headers})
pirouette_header_library(nlohmann_json::nlohmann_json ${host_headers})
pirouette_header_library(PkgConfig::STB ${host_headers}/stb)
# WebGL 2 is the browser's; its GLES 3 headers come with the toolchain.
add_library(PkgConfig::GLES INTERFACE IMPORTED)

set(deps ${PIROUETTE_WEB_DEPS})
pirouette_header_library(SDL2::SDL2 ${deps}/include ${deps}/include/SDL2)
target_link_libraries(SDL2::SDL2 INTERFACE ${deps}/lib/libSDL2.a)
pirouette_header_library(pugixml::pugixml ${deps}/include)
target_link_libraries(pugixml::pugixml INTERFACE ${deps}/lib/libpugixml.a)
set(BULLET_INCLUDE_DIRS ${deps}/include/bullet)
set(BULLET_LIBRARIES ${deps}/lib/libBulletDynamics.a ${deps}/lib/libBulletCollision.a
                     ${deps}/lib/libLinearMath.a)
find_package(Threads REQUIRED)

# Desktop implementations the page replaces with its own under web/platform.
set(PIROUETTE_DESKTOP_ONLY_SOURCES
    ${PROJECT_SOURCE_DIR}/engine/net/curl_worker.cpp
    ${PROJECT_SOURCE_DIR}/engine/net/curl_library.cpp
    ${PROJECT_SOURCE_DIR}/engine/net/desktop_transport.cpp
    ${PROJECT_SOURCE_DIR}/engine/net/host_lookup.cpp
    ${PROJECT_SOURCE_DIR}/engine/net/http_exchange.cpp
    ${PROJECT_SOURCE_DIR}/engine/net/http_socket_worker.cpp
    ${PROJECT_SOURCE_DIR}/engine/net/wake_pipe.cpp
    ${PROJECT_SOURCE_DIR}/engine/prefs/sqlite_prefs_store.cpp
    ${PROJECT_SOURCE_DIR}/engine/prefs/player_prefs_file.cpp
    ${PROJECT_SOURCE_DIR}/engine/core/background_thread.cpp)
file(GLOB PIROUETTE_WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/platform/*.cpp)

# The content the page reads from its packed file system.
set(PIROUETTE_CONTENT_DIR /content)
