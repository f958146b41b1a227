# Fails when a source file under src/ includes a header of a higher layer.
#   cmake -DSOURCE_DIR=<folder holding src/> -P CheckLayers.cmake
# Game folders, lowest first; a folder includes only its own headers and those of folders below
# it (ads and progression share a rank and do not include each other). Every platform folder
# but engine and core is a back-end (SDL, GL, curl, the fakes...): only other back-ends, the
# composition root and the entry point include one, since the program installs them. The
# protocol includes only the platform's interface headers and core. Quoted and angle-bracket
# includes are read alike; no source under src/ includes a test's header.
cmake_minimum_required(VERSION 3.25)

set(layer_platform 0)
set(layer_protocol 1)
set(layer_storage 2)
set(layer_app 3)
set(layer_ui 4)
set(layer_ads 5)
set(layer_progression 5)
set(layer_gameplay 6)
set(layer_scenes 7)
set(layer_main 8)
set(platform_shared platform platform/engine platform/core)
# The composition root: the files that put the game together from the back-ends (the simulated
# login's dialog is shown as a screen of the scene's stack, so its screen is part of it).
set(composition_root scenes/Launcher.h scenes/Launcher.cpp scenes/GameServices.h scenes/GameServices.cpp
    scenes/SocialLoginScreen.h scenes/SocialLoginScreen.cpp)
# Write access to a piece of process-wide state: the owner's header, then who may include it (a
# folder ending in "/", a file, or the start of a family of file names). Everyone else reads the state through its read-only view
# and changes it through the owner's operations.
set(owner_headers
  "storage/AdPacingWrite.h|storage/ProcessRecords.cpp|ads/|storage/DatabaseManagerProfile.cpp"
  "storage/LevelRunWrite.h|storage/ProcessRecords.cpp|gameplay/"
  "storage/PlayerStateWrite.h|storage/ProcessRecords.cpp|app/|storage/DatabaseManager"
  "storage/SessionStateWrite.h|storage/ProcessRecords.cpp|app/|storage/ContentRecords.cpp|storage/FeaturesConfigStore.cpp|scenes/SplashScript.cpp"
  "storage/GameSettingsWrite.h|storage/ProcessRecords.cpp|storage/Utillites.cpp|gameplay/home/")
set(owned "")
foreach(entry ${owner_headers})
  string(REPLACE "|" ";" fields "${entry}")
  list(POP_FRONT fields header)
  list(APPEND owned "${header}")
  string(MAKE_C_IDENTIFIER "${header}" key)
  set(writers_${key} ${fields})
endforeach()

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: SOURCE_DIR is not set")
endif()
get_filename_component(src "${SOURCE_DIR}/src" ABSOLUTE)
get_filename_component(tests "${SOURCE_DIR}/tests" ABSOLUTE)
file(GLOB_RECURSE files RELATIVE "${src}" "${src}/*.h" "${src}/*.hpp" "${src}/*.cpp" "${src}/*.cc")

# The part of a path under src/ that is one layer: "app", or "platform/<folder>" inside the
# platform ("platform" for its interface headers).
function(layer_unit rel out)
  string(REPLACE "/" ";" parts "${rel}")
  list(LENGTH parts n)
  list(GET parts 0 top)
  if(n EQUAL 1)
    set(top ".")
  elseif(top STREQUAL "platform" AND n GREATER 2)
    list(GET parts 1 sub)
    set(top "platform/${sub}")
  endif()
  set(${out} "${top}" PARENT_SCOPE)
endfunction()

# Process-wide state joins the process reset (platform/process_reset.h). A header that declares
# a process-wide instance ("static T& instance()") needs a source file that defines
# T::instance() and holds a ProcessResetJoin; a mutable static member or a static variable (a
# function's or a file's) needs its own source file (same name, for a header) to hold one. A
# component's instance (a static Handle, or "static T* instance()" in a header whose class is a
# Component) is a scene object, which the engine's reset destroys. State a reset keeps (an
# installed back-end or hook, the program's set-up) says so on its line: "kept by a process
# reset". Not seen: a file-scope variable without "static" (in an unnamed namespace).
# Read from the lines the include scan reads anyway, so no file is read twice.
set(include_line "^[ \t]*#[ \t]*include[ \t]*[\"<]")
set(accessor "static[ \t]+([A-Za-z_0-9]+)[ \t]*([&*])[ \t]*instance[ \t]*\\([ \t]*\\)")
set(definition "^[A-Za-z_0-9:<>]+[ \t]*[&*][ \t]*([A-Za-z_0-9]+)::instance[ \t]*\\([ \t]*\\)")
set(static_member "^[ \t]*static inline ")
set(static_variable "^[ \t]*static [^(={]*[ \t&*>][A-Za-z_][A-Za-z_0-9]*[ \t]*(=|;|\\{)")
set(state_line "ProcessResetJoin|${accessor}|${definition}|${static_member}|${static_variable}|public Component")
set(state_needs "")     # "<header>|<class or empty>|<what>"
set(joining_files "")   # sources that hold a ProcessResetJoin
# Reads `rel` and `lines` of the file being checked.
macro(process_state)
  set(component FALSE)
  set(needs "")
  foreach(sline IN LISTS lines)
    if(sline MATCHES "ProcessResetJoin")
      list(APPEND joining_files "${rel}")
    elseif(sline MATCHES "${definition}")
      set(defines_${CMAKE_MATCH_1} "${rel}")
    elseif(sline MATCHES "${accessor}")
      list(APPEND needs "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}|${CMAKE_MATCH_1}::instance()")
    elseif(sline MATCHES "public Component")
      set(component TRUE)
    elseif(sline MATCHES "kept by a process reset"
           OR sline MATCHES "static (inline )?(const|constexpr|thread_local)[ \t]")
      # kept on purpose, or no state
    elseif(sline MATCHES "${static_member}" OR sline MATCHES "${static_variable}")
      string(STRIP "${sline}" what)
      string(REGEX REPLACE "[ \t]*(=|{|//).*$" "" what "${what}")
      string(REPLACE ";" "" what "${what}")
      if(sline MATCHES "${static_member}" AND sline MATCHES "\\)[ \t]*(const)?[ \t]*{")
        # an inline function
      elseif(NOT (what MATCHES "Handle<" AND (component OR NOT sline MATCHES "${static_member}")))
        list(APPEND needs "||${what}")
      endif()
    endif()
  endforeach()
  foreach(need ${needs})
    if(NOT (component AND need MATCHES "^[^|]*\\|\\*"))
      list(APPEND state_needs "${rel}|${need}")
    endif()
  endforeach()
endmacro()

set(problems "")
foreach(rel ${files})
  layer_unit("${rel}" unit)
  string(REGEX REPLACE "/.*" "" top "${unit}")
  if(unit STREQUAL ".")
    continue()
  endif()
  if(NOT DEFINED layer_${top})
    list(APPEND problems "src/${rel}: the folder ${top} has no place in the layer order (cmake/CheckLayers.cmake)")
    continue()
  endif()
  get_filename_component(dir "${rel}" DIRECTORY)
  file(STRINGS "${src}/${rel}" lines REGEX "${include_line}|${state_line}")
  process_state()
  list(FILTER lines INCLUDE REGEX "${include_line}")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" inc "${line}")
    if(EXISTS "${src}/${inc}")
      set(target "${inc}")
    elseif(EXISTS "${src}/${dir}/${inc}")
      cmake_path(SET target NORMALIZE "${dir}/${inc}")
    elseif(EXISTS "${tests}/${inc}")
      list(APPEND problems "src/${rel} includes the test header tests/${inc}")
      continue()
    else()
      continue()  # a library's header
    endif()
    if(target IN_LIST owned)
      string(MAKE_C_IDENTIFIER "${target}" key)
      set(allowed FALSE)
      foreach(writer ${writers_${key}})
        string(FIND "${rel}" "${writer}" at)
        if(at EQUAL 0)
          set(allowed TRUE)
        endif()
      endforeach()
      if(NOT allowed)
        list(APPEND problems "src/${rel} includes ${target}, the write access of another owner (cmake/CheckLayers.cmake lists who may)")
      endif()
    endif()
    layer_unit("${target}" target_unit)
    string(REGEX REPLACE "/.*" "" target_top "${target_unit}")
    if(target_top STREQUAL "platform" AND NOT target_unit IN_LIST platform_shared
       AND NOT unit STREQUAL target_unit)
      if(unit IN_LIST platform_shared OR NOT (top STREQUAL "platform" OR top STREQUAL "main"
                                              OR rel IN_LIST composition_root))
        list(APPEND problems "src/${rel} includes the back-end header ${target}: only other back-ends, the composition root and main do")
      endif()
    endif()
    if(target_top STREQUAL top)
      continue()
    endif()
    if(NOT DEFINED layer_${target_top})
      continue()  # reported for the file itself
    endif()
    # The backend links the protocol without the engine or any back-end.
    if(top STREQUAL "protocol" AND NOT (target_unit STREQUAL "platform" OR target_unit STREQUAL "platform/core"))
      list(APPEND problems "src/${rel} (protocol) includes ${target}: the protocol sees only core and JSON")
    endif()
    if(NOT layer_${target_top} LESS layer_${top})
      list(APPEND problems "src/${rel} (${top}) includes ${target} (${target_top}), which is not below it")
    endif()
  endforeach()
endforeach()

foreach(need ${state_needs})
  string(REPLACE "|" ";" fields "${need}")
  list(GET fields 0 header)
  list(GET fields 1 class)
  list(GET fields 3 what)
  if(class)
    set(source "${defines_${class}}")
  else()
    string(REGEX REPLACE "\\.h$" ".cpp" source "${header}")
  endif()
  if(NOT source OR NOT source IN_LIST joining_files)
    if(NOT source)
      set(source "the file defining it")
    else()
      set(source "src/${source}")
    endif()
    list(APPEND problems "src/${header} declares process-wide state (${what}) and ${source} does not join the process reset (platform/process_reset.h)")
  endif()
endforeach()

if(problems)
  list(LENGTH problems count)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "${count} problem(s) with the layers or the process reset:\n  ${text}")
endif()
