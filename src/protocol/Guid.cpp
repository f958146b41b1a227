/*
 * Draws 32 random hex digits, with hyphens before digits 8, 12, 16 and 20, and forces digit 12 to
 * 4 and digit 16 into 8 to b.
 */
#include "protocol/Guid.h"

#include <random>

namespace q3d {

std::string newGuid() {
    std::random_device seed;
    std::mt19937_64 gen((std::uint64_t{seed()} << 32) ^ seed());
    std::uniform_int_distribution<int> nibble(0, 15);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
        int v = nibble(gen);
        if (i == 12) v = 4;            // version
        if (i == 16) v = 8 | (v & 3);  // variant
        out += hex[v];
    }
    return out;
}

}  // namespace q3d
