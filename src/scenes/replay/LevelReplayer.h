#pragma once
// Plays a recorded level back: feeds each recorded touch in the frame it was fed in, and
// when the level ends prints one JSON line and asks the engine to quit:
//   {"replay":"run.jsonl","level":12,"outcome":"won","hash":"9a0c..."}
#include <cstddef>
#include <string>

#include "scenes/replay/InputLog.h"

namespace q3d {

class LevelReplayer {
  public:
    LevelReplayer(InputLog log, std::string file);
    ~LevelReplayer();
    LevelReplayer(const LevelReplayer&) = delete;
    LevelReplayer& operator=(const LevelReplayer&) = delete;

  private:
    void frameEnded();

    InputLog log_;
    std::string file_;
    std::size_t next_ = 0;
    int hook_ = -1;
    bool done_ = false;
};

}  // namespace q3d
