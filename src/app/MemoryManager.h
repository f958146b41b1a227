#pragma once
// Flags the platform's low-memory warnings. Process-wide; the first instance wins.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace q3d {

class MemoryManager : public Component {
  public:
    void awake() override;
    void onLowMemory() override;

  private:
    static inline Handle<MemoryManager> instance_;
};

}  // namespace q3d
