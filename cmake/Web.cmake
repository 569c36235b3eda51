# The web build (CMake preset `web`, emscripten): every library comes from the WebAssembly
# prefix scripts/build-web builds once, never from the host, whose headers and libraries are
# for another machine.
# The same cache folder as the scripts use.
if(DEFINED ENV{TYPEDROP_WEB_CACHE})
    set(web_cache "$ENV{TYPEDROP_WEB_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(web_cache "$ENV{XDG_CACHE_HOME}/typedrop-web")
else()
    set(web_cache "$ENV{HOME}/.cache/typedrop-web")
endif()
set(TYPEDROP_WEB_PREFIX "${web_cache}/prefix"
    CACHE PATH "WebAssembly builds of the libraries the game links (made by scripts/build-web)")
if(NOT EXISTS "${TYPEDROP_WEB_PREFIX}/.complete")
    message(FATAL_ERROR "No WebAssembly libraries in ${TYPEDROP_WEB_PREFIX}: scripts/build-web builds them")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${TYPEDROP_WEB_PREFIX}")
# emscripten's sysroot has an SDL2 package of its own that only asks for a port it does not ship.
set(SDL2_DIR "${TYPEDROP_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "" FORCE)
set(OPENSSL_ROOT_DIR "${TYPEDROP_WEB_PREFIX}")
set(OPENSSL_USE_STATIC_LIBS ON)

# The prefix has static libraries only; give them the names the layers link.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer CONFIG)
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
    if(TARGET ${lib}::${lib}-static)
        add_library(${lib}::${lib} INTERFACE IMPORTED)
        set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
    endif()
endforeach()

# Content and save errors are C++ exceptions the game catches.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The toolchain's libc++ 13 has coroutines only under std::experimental (see engine/core/Routine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
