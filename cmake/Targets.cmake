# Compiler settings for every target, and the one way in which a folder becomes a library.

add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Werror)
add_compile_definitions(QT_NO_KEYWORDS)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 raises these falsely inside its own std::string and std::vector (GCC bug 105329).
    add_compile_options(-Wno-restrict -Wno-stringop-overread -Wno-stringop-overflow)
endif()

if(QUORVEX_FUZZ)
    # Every library gets the fuzzer's coverage counters; only the fuzzers link its driver.
    set(QUORVEX_SANITIZE ON)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(QUORVEX_SANITIZE)
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_compile_options(${sanitizers})
    add_link_options(${sanitizers})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # The instrumentation confuses GCC's flow analysis; the release build still checks these.
        add_compile_options(-Wno-maybe-uninitialized -Wno-array-bounds)
    endif()
endif()

find_program(MOLD_LINKER mold)
if(MOLD_LINKER)
    add_link_options(-fuse-ld=mold)
endif()

# quorvex_library(<folder> [RECURSE] [USES <target>...] [PRIVATELY_USES <target>...])
# Builds the sources of src/<folder> as the library quorvex_<folder>.
function(quorvex_library folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "RECURSE" "" "USES;PRIVATELY_USES")
    string(REPLACE "/" "_" name "quorvex_${folder}")
    if(arg_RECURSE)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
    else()
        file(GLOB sources CONFIGURE_DEPENDS "${folder}/*.cpp")
    endif()
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${name} INTERFACE ${arg_USES})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATELY_USES})
endfunction()
