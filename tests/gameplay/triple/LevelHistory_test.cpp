// A level plays the same whatever came before it: reached by playing the levels before it in
// the same process, or set in the profile at start, the bot makes the same taps on the same
// field and ends with the same outcome, time and stars, with every bot model.
#include <cmath>
#include <cstdio>

#include "TripleFixture.h"
#include "scenes/LevelScenes.h"
#include "scenes/bot/Autoplay.h"
#include "storage/PlayerStateWrite.h"

namespace q3d::test {
namespace {

class LevelHistory : public TripleFixture, public ::testing::WithParamInterface<BotModel> {
  protected:
    struct Run {
        std::vector<std::string> lines;
        std::vector<std::string> taps;  // per tap: the level, the point and every field object's pose
    };

    // Every active field object's kind and position, to a tenth of a millimetre.
    static std::string field() {
        std::string out;
        const SpawnObjectsManager* s =
            GameCore::instance ? GameCore::instance->spawnObjectsManager.get() : nullptr;
        if (!s) return out;
        for (const DraggableList* list :
             {&s->activeDraggablesA, &s->activeDraggablesB, &s->activeDraggablesC}) {
            for (const Handle<Draggable>& d : *list) {
                if (!d || !d->gameObject().activeSelf()) continue;
                const glm::vec3 p = d->gameObject().position();
                char buf[96];
                std::snprintf(buf, sizeof buf, " %s(%.4f,%.4f,%.4f)", d->matchName.c_str(), p.x, p.y, p.z);
                out += buf;
            }
        }
        return out;
    }

    Run play(int fromLevel, int count) {
        Run run;
        registerLevelScenes();
        writePlayerState().userProfile.curLevel = fromLevel;
        BotOptions o;
        o.levels = count;
        o.pace = 1.2;
        o.seed = 11;
        o.model = GetParam();
        o.quitWhenDone = false;
        o.emit = [&](const std::string& line) { run.lines.push_back(line); };
        o.onTap = [&](float x, float y) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "L%d @%.2f,%.2f:", playerState().userProfile.curLevel, x, y);
            run.taps.push_back(buf + field());
        };
        startAutoplay(o);
        h->load("Main");
        double simulated = 0.0;
        while (static_cast<int>(run.lines.size()) < count && simulated < 400.0 * count) {
            h->advance(1.0);
            simulated += 1.0;
        }
        return run;
    }

    // The taps made on one level.
    static std::vector<std::string> tapsOn(const Run& r, int level) {
        std::vector<std::string> out;
        char prefix[24];
        std::snprintf(prefix, sizeof prefix, "L%d ", level);
        for (const std::string& t : r.taps) {
            if (t.rfind(prefix, 0) == 0) out.push_back(t);
        }
        return out;
    }
};

TEST_P(LevelHistory, ALevelPlaysTheSameAfterPlayingUpToItAndAfterStartingThere) {
    constexpr int kLevel = 12;
    const Run direct = play(kLevel, 1);
    ASSERT_EQ(direct.lines.size(), 1u);

    // A second, different history in the same process: two levels played before it.
    TearDown();
    SetUp();
    const Run reached = play(kLevel - 2, 3);
    ASSERT_EQ(reached.lines.size(), 3u);

    EXPECT_NE(direct.lines[0].find("\"level\":" + std::to_string(kLevel) + ","), std::string::npos);
    EXPECT_EQ(direct.lines[0], reached.lines[2]);
    const std::vector<std::string> a = tapsOn(direct, kLevel);
    const std::vector<std::string> b = tapsOn(reached, kLevel);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "tap " << i;
}

// The careful and sloppy models draw their gaps and slips from the seed too.
INSTANTIATE_TEST_SUITE_P(EveryModel, LevelHistory,
                         ::testing::Values(BotModel::Steady, BotModel::Careful, BotModel::Sloppy),
                         [](const ::testing::TestParamInfo<BotModel>& i) { return botModelName(i.param); });

}  // namespace
}  // namespace q3d::test
