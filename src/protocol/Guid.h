#pragma once
#include <string>

namespace q3d {

// A random (version 4) GUID in its 36-character hyphenated lowercase form.
std::string newGuid();

}  // namespace q3d
