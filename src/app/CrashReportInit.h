#pragma once
// Starts the analytics and crash-reporting service when the scene starts; once its
// dependencies are available the queued analytics events go out.
#include "platform/engine/Component.h"

namespace q3d {

class CrashReportInit : public Component {
  public:
    void start() override;
};

}  // namespace q3d
