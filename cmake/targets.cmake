# velkor_sources(VARIABLE FOLDER...): the .cpp files in and below the folders.
function(velkor_sources variable)
    list(TRANSFORM ARGN APPEND /*.cpp)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
    set(${variable} ${sources} ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp PARENT_SCOPE)
endfunction()

# velkor_library(NAME [FOLDERS ...] [WITHOUT folder] [USES layers...] [WRAPS libraries...])
# A layer of the game, from the folder NAME unless FOLDERS says otherwise. The libraries that it wraps
# stay private to it.
function(velkor_library name)
    cmake_parse_arguments(arg "" "WITHOUT" "FOLDERS;USES;WRAPS" ${ARGN})
    if(NOT arg_FOLDERS)
        set(arg_FOLDERS ${name})
    endif()
    velkor_sources(sources ${arg_FOLDERS})
    if(arg_WITHOUT)
        list(FILTER sources EXCLUDE REGEX /${arg_WITHOUT}/)
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_WRAPS})
    target_precompile_headers(${name} REUSE_FROM precompiled)
endfunction()

# velkor_protos(NAME ROOT folder FILES ... [GRPC])
# The classes of protocol-buffer files, included by their paths below ROOT; with GRPC, their services too.
function(velkor_protos name)
    cmake_parse_arguments(arg "GRPC" "ROOT" "FILES" ${ARGN})
    set(root ${CMAKE_CURRENT_SOURCE_DIR}/${arg_ROOT})
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/${name})
    file(MAKE_DIRECTORY ${generated})
    add_library(${name} STATIC)
    target_include_directories(${name} SYSTEM PUBLIC ${generated})
    target_compile_options(${name} PRIVATE -w)
    target_link_libraries(${name} PUBLIC lib::protobuf)
    set(endings pb.h pb.cc)
    if(arg_GRPC)
        set(grpc --grpc_out=${generated} --plugin=protoc-gen-grpc=${GRPC_PLUGIN})
        list(APPEND endings grpc.pb.h grpc.pb.cc)
        target_link_libraries(${name} PUBLIC lib::grpc)
    endif()
    foreach(file ${arg_FILES})
        list(TRANSFORM endings PREPEND ${generated}/${file}. OUTPUT_VARIABLE outputs)
        add_custom_command(OUTPUT ${outputs} DEPENDS ${root}/${file}.proto
            COMMAND ${PROTOC} -I ${root} --cpp_out=${generated} ${grpc} ${root}/${file}.proto)
        target_sources(${name} PRIVATE ${outputs})
    endforeach()
endfunction()

# velkor_program(NAME FOLDER USES layers...)
function(velkor_program name folder)
    cmake_parse_arguments(arg "" "" "USES" ${ARGN})
    velkor_sources(sources ${folder})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${arg_USES})
    target_precompile_headers(${name} REUSE_FROM precompiled)
    if(VELKOR_WHOLE_PROGRAM)
        # mold cannot read the optimiser's form out of an object that also holds machine code; lld can. Its
        # cache keeps a relink after a small change short.
        target_link_options(${name} PRIVATE -flto=thin -fuse-ld=lld LINKER:--fat-lto-objects
            LINKER:--thinlto-cache-dir=${PROJECT_BINARY_DIR}/link-cache)
    endif()
endfunction()

add_library(precompiled OBJECT cmake/precompiled.cpp)
target_precompile_headers(precompiled PRIVATE
    <algorithm> <array> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map> <memory>
    <mutex> <optional> <span> <stdexcept> <string> <string_view> <unordered_map> <variant> <vector>
    <fmt/core.h>)
