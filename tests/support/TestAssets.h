#pragma once
// The packaged assets the game ships, built from content/ by the same builder dbgen uses,
// once per test program, in a temporary folder that is removed when the program ends.
#include <filesystem>

namespace q3d::test {

// This test program's own temporary folder.
std::filesystem::path suiteRoot();
// The assets folder: db.sqlite plus a copy of the content files. Fails the calling test when
// the database cannot be built.
std::filesystem::path packagedAssets();
inline std::filesystem::path packagedDbPath() { return packagedAssets() / "db.sqlite"; }

}  // namespace q3d::test
