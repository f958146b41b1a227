#pragma once
// The process's meshes, referred to by id. Meshes are immutable once added, so a renderer
// uploads each one once and draws every object that shares it in one instanced call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/render/Mesh.h"

namespace q3d {

using MeshId = std::uint32_t;
constexpr MeshId kNoMesh = 0;

class MeshLibrary {
  public:
    static MeshLibrary& instance();

    MeshId add(Mesh mesh);
    // The mesh stored under `key`, built by `make` the first time it is asked for.
    MeshId findOrAdd(const std::string& key, const std::function<Mesh()>& make);
    // Null for kNoMesh or an unknown id.
    const Mesh* get(MeshId id) const;
    const Bounds& bounds(MeshId id) const;
    std::size_t size() const { return meshes_.size(); }
    // Forgets every mesh; their ids may then name new ones. A renderer that keeps what it
    // uploaded by id starts again when the generation changes.
    void clear();
    std::uint64_t generation() const { return generation_; }

  private:
    struct Entry {
        Mesh mesh;
        Bounds bounds;
    };
    std::vector<std::unique_ptr<Entry>> meshes_;  // id - 1
    std::unordered_map<std::string, MeshId> byKey_;
    std::uint64_t generation_ = 1;
};

inline MeshLibrary& meshLibrary() { return MeshLibrary::instance(); }

}  // namespace q3d
