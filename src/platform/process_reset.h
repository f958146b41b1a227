#pragma once
// Process-wide state that can start again from scratch. Every singleton and process-wide
// record of the game joins, under its name, with the function that returns it to the state
// its first use finds; resetProcessState() runs them all, the highest layer first (what a
// higher layer holds may still refer to a lower one). The tests' set-up and an in-process
// restart use it, so both start from the same state and nobody keeps a list of their own.
// Never call it inside a frame's component calls: it destroys the application core.
//
//   const ProcessResetJoin joined(ResetLayer::Storage, "ProcessRecords", [] { resetProcessRecords(); });
//
// A singleton made on first use joins there, so a reset never makes one that was not in use:
//
//   Foo& Foo::instance() {
//       static Foo foo;
//       static const ProcessResetJoin joined(ResetLayer::App, "Foo", [] { foo.reset(); });
//       return foo;
//   }
//
// A scene component's instance (a static Handle to it) needs no join of its own: the
// engine's reset, the first of all, destroys every object, and a handle reads empty once its
// object is gone.
//
// What the program sets up before the game starts stays, as it would for a new start of
// the game in the same program: the data and asset folders, the configuration, the clock,
// the back-ends and outside services installed (HTTP transport, renderers, audio device,
// login, push...), the engine's registered scenes and platform hooks, the log's sinks, and
// what is on disk (the database, saved preferences). cmake/CheckLayers.cmake fails the
// build when a process-wide instance, a mutable static member or a static variable has no
// join in its source file, unless its line says "kept by a process reset" (with why).
#include <functional>
#include <string>
#include <vector>

namespace q3d {

// Running sits above every layer: the loaded objects, their sequences and tweens call into
// all of them, so they stop first.
enum class ResetLayer { Platform = 0, Storage, App, Ui, Ads, Gameplay, Scenes, Running };

struct ProcessResetJoin {
    ProcessResetJoin(ResetLayer layer, std::string name, std::function<void()> reset);
};

void resetProcessState();

// The names joined so far, in the order they joined.
std::vector<std::string> joinedProcessState();

}  // namespace q3d
