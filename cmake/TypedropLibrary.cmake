# typedrop_library(NAME DIR [LINKS ...]): one library per source folder, built from every
# .cpp in it, with the project root on the include path so headers read "engine/core/X.h".
function(typedrop_library name dir)
    cmake_parse_arguments(ARG "" "" "LINKS;PUBLIC_LINKS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} PRIVATE ${ARG_LINKS} PUBLIC ${ARG_PUBLIC_LINKS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_LINKS} ${ARG_PUBLIC_LINKS})
    endif()
endfunction()

# typedrop_test(NAME LABEL [LINKS ...]): one GoogleTest executable from every .cpp in the
# current folder, discovered by ctest with a timeout and a label.
function(typedrop_test name label)
    cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main)
    # Cases are named by the tests themselves; the printed parameter values would only be noise.
    gtest_discover_tests(${name} NO_PRETTY_VALUES PROPERTIES LABELS ${label} TIMEOUT 120
        ENVIRONMENT "SDL_VIDEODRIVER=dummy"
        DISCOVERY_TIMEOUT 60)
endfunction()
