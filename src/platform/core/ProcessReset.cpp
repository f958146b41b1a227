#include "platform/process_reset.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace q3d {
namespace {

struct Joined {
    ResetLayer layer;
    std::function<void()> reset;
};

// Filled while static objects are constructed, so it must exist before the first of them.
std::vector<Joined>& joined() {
    static std::vector<Joined> list;
    return list;
}

}  // namespace

ProcessResetJoin::ProcessResetJoin(ResetLayer layer, std::function<void()> reset) {
    joined().push_back({layer, std::move(reset)});
}

void resetProcessState() {
    std::vector<Joined> order = joined();
    std::stable_sort(order.begin(), order.end(),
                     [](const Joined& a, const Joined& b) { return a.layer > b.layer; });
    for (const Joined& j : order) j.reset();
}

}  // namespace q3d
