// Every catalogue kind laid out sixty to a picture, to look the whole catalogue over after
// changing its shapes. Not a test: run it by hand with the shots' environment.
//   Q3D_SHOTS_DIR=/tmp/kinds Q3D_SHOTS_SIZE=1080x1920 q3d_home_shots --gtest_filter='KindShots*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "scenes/CatalogueShowcase.h"
#include "scenes/ObjectCatalogue.h"
#include "shots/ShotRunner.h"
#include "support/TestHarness.h"

namespace q3d {
namespace {

TEST(KindShots, EveryKindSixtyToAPage) {
    test::Harness harness;
    constexpr std::size_t perPage = 60;
    const std::size_t kinds = ObjectCatalogue::instance().size();
    std::vector<test::Shot> script;
    for (std::size_t first = 0; first < kinds; first += perPage) {
        const std::string scene = "Kinds" + std::to_string(first);
        CatalogueShowcase page;
        page.firstKind = first;
        page.count = std::min(perPage, kinds - first);
        page.scatter = false;
        page.registerAs(scene);
        script.push_back({[scene] { engine().loadScene(scene); }, 0.5, "kinds-" + std::to_string(first)});
    }
    test::runShots(script, "Kinds0");
}

}  // namespace
}  // namespace q3d
