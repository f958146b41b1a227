#pragma once
// The process-wide records (AdPacing, LevelRun, PlayerState, SessionState, GameSettings) live
// in one place: each is made on first use and replaced by a fresh one on a process reset, after
// the tests' clock is installed since several start values are "now".
namespace q3d {

// Every record back to its start values (the process reset does this too).
void resetProcessRecords();

}  // namespace q3d
