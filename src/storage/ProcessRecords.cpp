/*
 * Keeps one instance of each process-wide record and hands it out through paired functions, const
 * for readers and mutable for writers. Both functions of a pair reach the same holder, so a write
 * shows at the next read.
 */
#include "storage/ProcessRecords.h"

#include <memory>

#include "platform/process_reset.h"
#include "storage/AdPacingWrite.h"
#include "storage/GameSettingsWrite.h"
#include "storage/LevelRunWrite.h"
#include "storage/PlayerStateWrite.h"
#include "storage/SessionStateWrite.h"

namespace q3d {
namespace {

template <class Record>
class ProcessRecord {
  public:
    // A reset destroys the previous object, so a reference taken before it dangles; fetch the
    // record again rather than keep the reference.
    Record& get() {
        if (!record_) record_ = std::make_unique<Record>();
        return *record_;
    }
    void reset() { record_ = std::make_unique<Record>(); }

  private:
    std::unique_ptr<Record> record_;
};

ProcessRecord<AdPacing> adPacingRecord;
ProcessRecord<LevelRun> levelRunRecord;
ProcessRecord<PlayerState> playerRecord;
ProcessRecord<SessionState> sessionRecord;
ProcessRecord<GameSettings> settingsRecord;

// Joins the reset during static initialization. The records themselves wait for first use, so
// constructors that read the device or the clock, such as SessionState's, do not run that early.
const ProcessResetJoin joined(ResetLayer::Storage, "ProcessRecords", [] { resetProcessRecords(); });

}  // namespace

void resetProcessRecords() {
    adPacingRecord.reset();
    levelRunRecord.reset();
    playerRecord.reset();
    sessionRecord.reset();
    settingsRecord.reset();
}

const AdPacing& adPacing() { return adPacingRecord.get(); }
AdPacing& writeAdPacing() { return adPacingRecord.get(); }
const LevelRun& levelRun() { return levelRunRecord.get(); }
LevelRun& writeLevelRun() { return levelRunRecord.get(); }
const PlayerState& playerState() { return playerRecord.get(); }
PlayerState& writePlayerState() { return playerRecord.get(); }
const SessionState& sessionState() { return sessionRecord.get(); }
SessionState& writeSessionState() { return sessionRecord.get(); }
const GameSettings& gameSettings() { return settingsRecord.get(); }
GameSettings& writeGameSettings() { return settingsRecord.get(); }

}  // namespace q3d
