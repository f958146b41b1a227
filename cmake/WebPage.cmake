# The page: quillo3d.js, .wasm and .data (the packed assets and fonts) beside the files of web/,
# all in Q3D_WEB_OUTPUT.
set(Q3D_WEB_OUTPUT ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "where the page is written")
set(font_dir /usr/share/fonts/truetype/dejavu)
set_target_properties(quillo3d PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${Q3D_WEB_OUTPUT} SUFFIX .js)
target_link_options(quillo3d PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "SHELL:-sEXPORTED_FUNCTIONS=[\"_main\",\"_malloc\",\"_free\",\"_htons\",\"_ntohs\"]"
  "SHELL:-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"addRunDependency\",\"removeRunDependency\"]"
  -sDISABLE_EXCEPTION_CATCHING=0
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/src/platform/web/library_page.js"
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/src/platform/web/library_fetch.js"
  "SHELL:--preload-file ${Q3D_HOST_BUILD}/assets@/assets"
  "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
  "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")

# The page's own files, copied whenever they change.
file(GLOB_RECURSE q3d_page_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/web ${PROJECT_SOURCE_DIR}/web/*)
set(q3d_page_outputs "")
foreach(f ${q3d_page_files})
  add_custom_command(OUTPUT ${Q3D_WEB_OUTPUT}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${f} ${Q3D_WEB_OUTPUT}/${f}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/${f})
  list(APPEND q3d_page_outputs ${Q3D_WEB_OUTPUT}/${f})
endforeach()
add_custom_target(q3d_page ALL DEPENDS ${q3d_page_outputs})
