#pragma once
// The packaged assets the game ships, built from content/ by the same builder dbgen uses,
// once per test program, in a temporary folder that is removed when the program ends.
#include <filesystem>
#include <vector>

#include "storage/GameLevel.h"

namespace q3d::test {

// This test program's own temporary folder (made on first use): files named in it do not meet
// another checkout's test of the same name running at the same time.
std::filesystem::path suiteRoot();
// The assets folder: db.sqlite plus a copy of the content files. Fails the calling test when
// the database cannot be built.
std::filesystem::path packagedAssets();
inline std::filesystem::path packagedDbPath() { return packagedAssets() / "db.sqlite"; }

// A new player's game as a fresh process starts it: `dataDir` emptied and made the data folder,
// the packaged assets, in-memory preferences, no input or sounds, the database and application
// managers closed (they open again on first use), start-of-process globals, the game's
// services installed (scenes/GameServices), stderr quiet.
// Fails the calling test when the data folder cannot be made.
void startFreshGame(const std::filesystem::path& dataDir);
// The other end of startFreshGame: stderr back on, the managers closed, `dataDir` removed.
void endGame(const std::filesystem::path& dataDir);
// Stores level rows as triple-mode levels (insert or replace); fails the calling test otherwise.
void storeTripleLevels(const std::vector<GameLevel>& rows);

}  // namespace q3d::test
