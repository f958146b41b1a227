# Shared compile settings and the one-library-per-folder helper.
add_library(q3d_options INTERFACE)
target_compile_options(q3d_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(Q3D_WERROR)
  target_compile_options(q3d_options INTERFACE -Werror)
endif()
if(Q3D_SANITIZE)
  target_compile_options(q3d_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(q3d_options INTERFACE -fsanitize=address,undefined)
endif()
if(Q3D_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz targets add the fuzzer's main.
  target_compile_options(q3d_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(q3d_options INTERFACE -fsanitize=address,undefined)
endif()
# lld links the many test executables several times faster than the default linker.
if(NOT EMSCRIPTEN)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld Q3D_HAS_LLD)
  if(Q3D_HAS_LLD)
    target_link_options(q3d_options INTERFACE -fuse-ld=lld)
  endif()
endif()
target_include_directories(q3d_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(q3d_options INTERFACE
  Q3D_VERSION="${PROJECT_VERSION}"
  Q3D_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The tests' own headers (the harness, the fixtures) are seen by test targets only.
add_library(q3d_test_options INTERFACE)
target_include_directories(q3d_test_options INTERFACE ${PROJECT_SOURCE_DIR}/tests)

# q3d_folder_library(<target> <folder> [DEPS libs...] [EXCLUDE files...])
# Builds every .cpp under <folder> (recursively) into one static library, so adding a
# file never needs a CMake edit. EXCLUDE names files (relative to <folder>) another platform
# replaces.
function(q3d_folder_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${folder}/*.cpp)
  foreach(file ${ARG_EXCLUDE})
    list(REMOVE_ITEM srcs ${folder}/${file})
  endforeach()
  if(NOT srcs)
    set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${srcs})
  target_link_libraries(${target} PUBLIC q3d_options ${ARG_DEPS})
endfunction()

