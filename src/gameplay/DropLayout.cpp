#include "gameplay/DropLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "gameplay/triple/GameRandom.h"

namespace q3d {
namespace {

int cellsAcross(float length, float cell) {
    return std::max(1, static_cast<int>(std::floor(length / std::max(cell, 1e-3f))));
}

// A point of [lo, hi] that keeps an object `radius` inside it, or the middle when it cannot.
float placeWithin(float lo, float hi, float radius, GameRandom& random) {
    if (hi - lo <= 2.0f * radius) return (lo + hi) * 0.5f;
    return random.range(lo + radius, hi - radius);
}

// The point of a cell `length` long from `lo` that keeps an object `radius` inside it, at the
// cell's low or high end, or the middle when it cannot.
float hugEdge(float lo, float length, float radius, bool low) {
    if (length <= 2.0f * radius) return lo + length * 0.5f;
    return low ? lo + radius : lo + length - radius;
}

// One round's order of the cells, shuffled; in the first round the floor's corners come first,
// so that even a small drop spans the whole floor.
void dealRound(std::vector<int>& order, int cols, int rows, bool cornersFirst, GameRandom& random) {
    const auto shuffle = [&random](std::vector<int>::iterator first, std::vector<int>::iterator last) {
        for (auto k = last - first - 1; k >= 1; --k)
            std::swap(first[k], first[random.range(0, static_cast<int>(k) + 1)]);
    };
    std::iota(order.begin(), order.end(), 0);
    const int last = cols * rows - 1;
    int corners = 0;
    for (const int c : {0, cols - 1, last - (cols - 1), last}) {
        if (!cornersFirst) break;
        const auto at = std::find(order.begin() + corners, order.end(), c);
        if (at == order.end()) continue;  // a floor one cell across or deep has fewer corners
        std::iter_swap(order.begin() + corners, at);
        ++corners;
    }
    shuffle(order.begin(), order.begin() + corners);
    shuffle(order.begin() + corners, order.end());
}

}  // namespace

std::vector<glm::vec3> dropPositions(const DropArea& area, const std::vector<DropSize>& sizes, float cell,
                                     float gap, GameRandom& random) {
    const float width = std::max(0.0f, area.maxX - area.minX);
    const float depth = std::max(0.0f, area.maxZ - area.minZ);
    const int cols = cellsAcross(width, cell);
    const int rows = cellsAcross(depth, cell);
    const float cellW = width / static_cast<float>(cols);
    const float cellD = depth / static_cast<float>(rows);
    std::vector<float> top(static_cast<std::size_t>(cols * rows), 0.0f);
    std::vector<int> order(top.size());
    std::vector<glm::vec3> out;
    out.reserve(sizes.size());
    std::size_t dealt = order.size();
    for (const DropSize& size : sizes) {
        if (dealt == order.size()) {
            dealRound(order, cols, rows, out.empty(), random);
            dealt = 0;
        }
        const int c = order[dealt++];
        const int col = c % cols, row = c / cols;
        const float x0 = area.minX + static_cast<float>(col) * cellW;
        const float z0 = area.minZ + static_cast<float>(row) * cellD;
        float& columnTop = top[static_cast<std::size_t>(c)];
        const bool onFloor = columnTop == 0.0f;
        const float y = columnTop + gap + size.halfHeight;
        columnTop = y + size.halfHeight;
        if (onFloor && (col == 0 || col == cols - 1) && (row == 0 || row == rows - 1)) {
            // On the floor of its corner, against both walls: the pile reaches the floor's
            // edges. Only the first round: a stack against two walls would lean over them.
            out.emplace_back(hugEdge(x0, cellW, size.radius, col == 0), y,
                             hugEdge(z0, cellD, size.radius, row == 0));
        } else {
            out.emplace_back(placeWithin(x0, x0 + cellW, size.radius, random), y,
                             placeWithin(z0, z0 + cellD, size.radius, random));
        }
    }
    return out;
}

}  // namespace q3d
