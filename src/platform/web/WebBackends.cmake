# The browser's back-ends (included by src/CMakeLists.txt in the Emscripten build): the page's
# frame loop, HTTP over fetch, and SDL's input, fonts and sound as on the desktop but for the
# desktop's window loop.
set(q3d_platform_dir ${CMAKE_CURRENT_SOURCE_DIR}/platform)
q3d_folder_library(q3d_sdl    ${q3d_platform_dir}/sdl
  DEPS q3d_engine q3d_gl SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer
  EXCLUDE GameWindow.cpp)
q3d_folder_library(q3d_web    ${q3d_platform_dir}/web DEPS q3d_engine q3d_gl q3d_sdl)
add_library(q3d_http INTERFACE)
target_link_libraries(q3d_http INTERFACE q3d_web)
