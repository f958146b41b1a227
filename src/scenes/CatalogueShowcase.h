#pragma once
// A developer scene that shows catalogue kinds on a walled tray under the top-down camera,
// without physics, so every run draws the same picture: the render tests' screenshot and
// the render benchmarks use it.
#include <cstddef>
#include <string>

namespace q3d {

struct CatalogueShowcase {
    std::size_t firstKind = 0;
    std::size_t count = 48;
    bool scatter = false;  // false: rows of six, in catalogue order; true: seeded random spots
    unsigned seed = 1;

    // Registers the scene under `name`.
    void registerAs(const std::string& name) const;
};

}  // namespace q3d
