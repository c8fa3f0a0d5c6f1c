set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# Client and server must round alike, so the compiler may not fuse or reorder float arithmetic.
add_compile_options(-ffp-contract=off -fno-math-errno)
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
# The standard library calls a deprecated function of its own in std::stable_sort, and Clang blames us.
add_compile_options(-Wno-deprecated-declarations)
add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
add_link_options(-fuse-ld=mold LINKER:--as-needed)

if(VELKOR_WHOLE_PROGRAM)
    # Each object carries the optimiser's form of its code beside the machine code: the tests link the
    # machine code as before, and the programs (velkor_program) are optimised across every layer they link.
    add_compile_options(-flto=thin -ffat-lto-objects)
endif()

if(VELKOR_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    # The coverage that guides the fuzzers, without the comparison tracing that would slow every test.
    add_compile_options(-fsanitize-coverage=inline-8bit-counters,pc-table)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()
