# Runs cmake/CheckLayers.cmake over small trees: each case writes its files, then expects the
# check to pass or to fail naming the offending include.
#   cmake -DCHECKER=<CheckLayers.cmake> -DWORK_DIR=<scratch folder> -P CheckLayersCases.cmake
cmake_minimum_required(VERSION 3.25)

set(failures "")
# run_case(<name> <expected: "pass" or a text the failure must contain> <path> <content> ...)
function(run_case name expected)
  set(root "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${root}")
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args path content)
    file(WRITE "${root}/src/${path}" "${content}\n")
  endwhile()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -P ${CHECKER}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expected STREQUAL "pass")
    if(NOT rc EQUAL 0)
      set(failures "${failures}\n${name}: expected to pass, got:\n${out}" PARENT_SCOPE)
    endif()
  else()
    string(FIND "${out}" "${expected}" at)
    if(rc EQUAL 0 OR at EQUAL -1)
      set(failures "${failures}\n${name}: expected a failure naming '${expected}', got (${rc}):\n${out}"
          PARENT_SCOPE)
    endif()
  endif()
endfunction()

run_case(downward_includes pass
  storage/Records.h "#include \"platform/log.h\""
  platform/log.h "#pragma once"
  app/AppManager.cpp "#include \"storage/Records.h\"\n#include \"app/AppManager.h\"\n#include <vector>"
  app/AppManager.h "#pragma once"
  scenes/Launcher.cpp "#include \"platform/headless/NullRenderer.h\"\n#include \"app/AppManager.h\""
  platform/headless/NullRenderer.h "#include \"platform/engine/Renderer.h\""
  platform/engine/Renderer.h "#pragma once")
run_case(storage_includes_app "src/storage/Records.cpp (storage) includes app/AppManager.h (app)"
  storage/Records.cpp "#include \"app/AppManager.h\""
  app/AppManager.h "#pragma once")
run_case(relative_upward_include "src/gameplay/Bot.cpp (gameplay) includes scenes/MainScene.h (scenes)"
  gameplay/Bot.cpp "#  include \"../scenes/MainScene.h\""
  scenes/MainScene.h "#pragma once")
run_case(side_by_side_layers "src/ads/Offer.cpp (ads) includes progression/Shop.h (progression)"
  ads/Offer.cpp "#include \"progression/Shop.h\""
  progression/Shop.h "#pragma once")
run_case(engine_includes_backend "src/platform/engine/Renderer.cpp includes the back-end header platform/headless/NullRenderer.h"
  platform/engine/Renderer.cpp "#include \"platform/headless/NullRenderer.h\""
  platform/headless/NullRenderer.h "#pragma once")
run_case(core_includes_backend "src/platform/core/HttpClient.cpp includes the back-end header platform/curl/Curl.h"
  platform/core/HttpClient.cpp "#include \"platform/curl/Curl.h\""
  platform/curl/Curl.h "#pragma once")
run_case(protocol_includes_engine "src/protocol/Profile.h (protocol) includes platform/engine/Engine.h"
  protocol/Profile.h "#include \"platform/json.h\"\n#include \"platform/core/Json.h\"\n#include \"platform/engine/Engine.h\""
  platform/json.h "#pragma once"
  platform/core/Json.h "#pragma once"
  platform/engine/Engine.h "#pragma once")
run_case(angle_bracket_upward_include "src/app/AppManager.cpp (app) includes ui/ScreensManager.h (ui)"
  app/AppManager.cpp "#include <vector>\n#include <ui/ScreensManager.h>"
  ui/ScreensManager.h "#pragma once")
run_case(gameplay_includes_backend "src/gameplay/Spawner.cpp includes the back-end header platform/bullet/PhysicsWorld.h"
  gameplay/Spawner.cpp "#include \"platform/bullet/PhysicsWorld.h\""
  platform/bullet/PhysicsWorld.h "#pragma once")
run_case(scene_outside_the_root_includes_backend "src/scenes/MainScene.cpp includes the back-end header platform/sim/Push.h"
  scenes/MainScene.cpp "#include <platform/sim/Push.h>"
  platform/sim/Push.h "#pragma once")
# A folder the check has never heard of is a back-end too: a new one is fenced off at once.
run_case(new_backend_is_fenced "src/platform/engine/Loop.cpp includes the back-end header platform/web/Fetch.h"
  platform/engine/Loop.cpp "#include \"platform/web/Fetch.h\""
  platform/web/Fetch.h "#pragma once")
run_case(backends_root_and_main_reach_backends pass
  platform/sdl/GameWindow.cpp "#include \"platform/gl/GlRenderer.h\"\n#include \"platform/engine/Engine.h\""
  platform/gl/GlRenderer.h "#pragma once"
  platform/engine/Engine.h "#pragma once"
  scenes/GameServices.cpp "#include \"platform/sim/Push.h\""
  platform/sim/Push.h "#pragma once"
  main/main.cpp "#include <platform/sdl/GameWindow.h>"
  platform/sdl/GameWindow.h "#pragma once")
run_case(source_includes_test_header "src/app/AppManager.cpp includes the test header tests/support/TestHarness.h"
  app/AppManager.cpp "#include \"support/TestHarness.h\""
  ../tests/support/TestHarness.h "#pragma once")
run_case(stranger_includes_write_access "src/gameplay/Shop.cpp includes storage/AdPacingWrite.h, the write access of another owner"
  gameplay/Shop.cpp "#include \"storage/AdPacing.h\"\n#include \"storage/AdPacingWrite.h\""
  storage/AdPacing.h "#pragma once"
  storage/AdPacingWrite.h "#pragma once")
# The settings page once set the session's developer flag itself; it asks the core now.
run_case(home_page_writes_the_session "src/gameplay/home/SettingsManager.cpp includes storage/SessionStateWrite.h, the write access of another owner"
  gameplay/home/SettingsManager.cpp "#include \"app/SessionOperations.h\"\n#include \"storage/SessionStateWrite.h\""
  app/SessionOperations.h "#pragma once"
  storage/SessionStateWrite.h "#pragma once")
run_case(owner_includes_its_write_access pass
  ads/AdsManager.cpp "#include \"storage/AdPacingWrite.h\""
  storage/DatabaseManagerProfile.cpp "#include \"storage/AdPacingWrite.h\"\n#include \"storage/PlayerStateWrite.h\""
  storage/AdPacingWrite.h "#pragma once"
  storage/PlayerStateWrite.h "#pragma once")
run_case(unknown_folder "the folder tools has no place in the layer order"
  tools/Thing.cpp "#include \"platform/log.h\""
  platform/log.h "#pragma once")
# Process-wide state joins the process reset: a singleton or mutable static member whose
# source holds no ProcessResetJoin fails; a scene component's instance, a constant and a
# member marked as kept pass.
run_case(singleton_without_join "src/app/Tally.h declares process-wide state (Tally::instance()) and src/app/Tally.cpp does not join"
  app/Tally.h "class Tally {\n  public:\n    static Tally& instance()\n}"
  app/Tally.cpp "#include \"app/Tally.h\"\nTally& Tally::instance() {\n    static Tally t\n    return t\n}")
run_case(static_member_without_join "src/ui/Flags.h declares process-wide state (static inline bool shown) and src/ui/Flags.cpp does not join"
  ui/Flags.h "struct Flags {\n    static inline bool shown = false\n}"
  ui/Flags.cpp "#include \"ui/Flags.h\"")
run_case(pointer_singleton_outside_a_component "src/app/Hub.h declares process-wide state (Hub::instance())"
  app/Hub.h "class Hub {\n    static Hub* instance()\n}"
  app/Hub.cpp "Hub* Hub::instance() { return nullptr }")
run_case(function_static_without_join "src/app/Token.cpp declares process-wide state (static Kept k) and src/app/Token.cpp does not join"
  app/Token.cpp "namespace {\nKept& kept() {\n    static Kept k{}\n    return k\n}\n}")
run_case(joined_state_and_scene_components pass
  platform/prefs.h "class Store {\n    static Store& instance()\n}"
  platform/core/Store.cpp "#include \"platform/prefs.h\"\nStore& Store::instance() {\n    static Store s\n    static const ProcessResetJoin joined(ResetLayer::Platform, \"Store\", [] { s.clear() })\n    return s\n}"
  gameplay/Core.h "class Core : public Component {\n    static inline Handle<Core> instance\n    static Core* current()\n    static inline constexpr int size = 3\n    static inline int edits = 0  // kept by a process reset: only changes are read\n}"
  gameplay/Menu.h "class Menu : public Component {\n    static Menu* instance()\n}"
  app/Hooks.cpp "Slot& slot() {\n    static Slot installed{}  // kept by a process reset: installed at start\n    return installed\n}\nstatic void helper(int x) {\n}"
  app/Token.cpp "Kept& kept() {\n    static Kept k{}\n    return k\n}\nconst ProcessResetJoin joined(ResetLayer::App, \"Token\", [] { kept() = {} })")

file(REMOVE_RECURSE "${WORK_DIR}")
if(failures)
  message(FATAL_ERROR "layer check cases failed:${failures}")
endif()
