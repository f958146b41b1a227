/*
 * Numbers component classes from zero and grows a table of yes/no answers on demand; a new cell
 * holds -1, not yet asked.
 */
#include "platform/engine/ComponentType.h"

namespace q3d::componentType {
namespace {
int nextId = 0;
std::vector<std::vector<std::int8_t>> table;  // [query][concrete]
}  // namespace

int newId() { return nextId++; }

// Widening a row may move its cells, so use the reference before asking about another class.
std::int8_t& answer(int query, int concrete) {
    if (table.size() <= static_cast<std::size_t>(query)) table.resize(static_cast<std::size_t>(query) + 1);
    std::vector<std::int8_t>& row = table[static_cast<std::size_t>(query)];
    if (row.size() <= static_cast<std::size_t>(concrete))
        row.resize(static_cast<std::size_t>(concrete) + 1, -1);
    return row[static_cast<std::size_t>(concrete)];
}

}  // namespace q3d::componentType
