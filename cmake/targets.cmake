# velkor_sources(VARIABLE FOLDER...): the .cpp files in and below the folders.
function(velkor_sources variable)
    list(TRANSFORM ARGN APPEND /*.cpp)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
    set(${variable} ${sources} ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp PARENT_SCOPE)
endfunction()

# velkor_library(NAME [FOLDERS ...] [USES layers...] [WRAPS libraries...])
# A layer of the game, from the folder NAME unless FOLDERS says otherwise. The libraries that it wraps
# stay private to it.
function(velkor_library name)
    cmake_parse_arguments(arg "" "" "FOLDERS;USES;WRAPS" ${ARGN})
    if(NOT arg_FOLDERS)
        set(arg_FOLDERS ${name})
    endif()
    velkor_sources(sources ${arg_FOLDERS})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_WRAPS})
    target_precompile_headers(${name} REUSE_FROM precompiled)
endfunction()

# velkor_program(NAME FOLDER USES layers...)
function(velkor_program name folder)
    cmake_parse_arguments(arg "" "" "USES" ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/main.cpp)
        return()
    endif()
    velkor_sources(sources ${folder})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${arg_USES})
    target_precompile_headers(${name} REUSE_FROM precompiled)
endfunction()

add_library(precompiled OBJECT cmake/precompiled.cpp)
target_precompile_headers(precompiled PRIVATE
    <algorithm> <array> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map> <memory>
    <mutex> <optional> <span> <stdexcept> <string> <string_view> <unordered_map> <variant> <vector>
    <fmt/core.h>)
