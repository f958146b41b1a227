# The browser build's libraries: static WebAssembly builds from scripts/web-thirdparty, under
# the names the desktop's find_package gives, so the targets link the same way.
#   -DQ3D_WEB_THIRDPARTY=<prefix>  what scripts/web-thirdparty printed
#   -DQ3D_HOST_BUILD=<folder>      a desktop build: its packed assets and generated sources
if(NOT IS_DIRECTORY "${Q3D_WEB_THIRDPARTY}/lib" OR NOT IS_DIRECTORY "${Q3D_HOST_BUILD}/assets")
  message(FATAL_ERROR "the browser build is configured by scripts/web (Q3D_WEB_THIRDPARTY, Q3D_HOST_BUILD)")
endif()
set(tp ${Q3D_WEB_THIRDPARTY})

# q3d_web_library(<target> <archive or ""> [include folders...])
function(q3d_web_library target archive)
  if(archive)
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${tp}/lib/${archive})
  else()
    add_library(${target} INTERFACE IMPORTED GLOBAL)
  endif()
  set(dirs ${tp}/include)
  foreach(d ${ARGN})
    list(APPEND dirs ${tp}/include/${d})
  endforeach()
  # SYSTEM: the libraries' warnings are not ours; before emscripten's own SDL 1 headers.
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${dirs}"
                                             INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${dirs}")
endfunction()

q3d_web_library(SDL2::SDL2 libSDL2.a SDL2)
q3d_web_library(q3d_freetype libfreetype.a freetype2)
q3d_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a SDL2)
set_property(TARGET SDL2_ttf::SDL2_ttf PROPERTY INTERFACE_LINK_LIBRARIES q3d_freetype SDL2::SDL2)
q3d_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2)
set_property(TARGET SDL2_mixer::SDL2_mixer PROPERTY INTERFACE_LINK_LIBRARIES SDL2::SDL2)
q3d_web_library(SQLite::SQLite3 libsqlite3.a)
q3d_web_library(glm::glm "")
q3d_web_library(nlohmann_json::nlohmann_json "")
q3d_web_library(fmt::fmt "")
set_property(TARGET fmt::fmt PROPERTY INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
q3d_web_library(PkgConfig::STB libstb.a stb)
q3d_web_library(Threads::Threads "")

add_library(q3d_bullet_dep INTERFACE)
target_include_directories(q3d_bullet_dep SYSTEM INTERFACE ${tp}/include/bullet)
target_link_libraries(q3d_bullet_dep INTERFACE ${tp}/lib/libbullet.a)

# Exceptions are caught where a step is guarded, as on the desktop.
add_compile_options(-fexceptions)
# What Emscripten's libc++ 13 lacks of C++20 (cmake/web-compat); the coroutines' symmetric
# transfer needs WebAssembly tail calls (every current browser has them).
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web-compat)
add_compile_options(-Wno-deprecated-experimental-coroutine -mtail-call)
add_link_options(-mtail-call)
add_link_options(-fexceptions)
