#pragma once
// Lets a button load a scene by name (at the end of the frame).
#include <string>

#include "platform/engine/Component.h"

namespace q3d {

class LevelLoader : public Component {
  public:
    void LoadLevel(const std::string& name);
};

}  // namespace q3d
