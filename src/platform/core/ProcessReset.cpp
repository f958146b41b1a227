#include "platform/process_reset.h"

#include <algorithm>
#include <utility>

namespace q3d {
namespace {

struct Joined {
    ResetLayer layer;
    std::string name;
    std::function<void()> reset;
};

// Filled while static objects are constructed, so it must exist before the first of them.
std::vector<Joined>& joined() {
    static std::vector<Joined> list;
    return list;
}

}  // namespace

ProcessResetJoin::ProcessResetJoin(ResetLayer layer, std::string name, std::function<void()> reset) {
    joined().push_back({layer, std::move(name), std::move(reset)});
}

void resetProcessState() {
    std::vector<Joined> order = joined();
    std::stable_sort(order.begin(), order.end(),
                     [](const Joined& a, const Joined& b) { return a.layer > b.layer; });
    for (const Joined& j : order) j.reset();
}

std::vector<std::string> joinedProcessState() {
    std::vector<std::string> names;
    for (const Joined& j : joined()) names.push_back(j.name);
    return names;
}

}  // namespace q3d
