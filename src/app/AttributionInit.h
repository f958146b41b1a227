#pragma once
// Starts the install-attribution service when created. Process-wide; the first instance wins.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace q3d {

class AttributionInit : public Component {
  public:
    void awake() override;

  private:
    static inline Handle<AttributionInit> instance_;
};

}  // namespace q3d
