/*
 * Stores meshes for the whole process under ids that are the vector position plus one, which
 * leaves 0 for kNoMesh.
 */
#include "platform/engine/render/MeshLibrary.h"
#include "platform/process_reset.h"

namespace q3d {

MeshLibrary& MeshLibrary::instance() {
    static MeshLibrary library;
    static const ProcessResetJoin joined(ResetLayer::Platform, "MeshLibrary", [] { library.clear(); });
    return library;
}

void MeshLibrary::clear() {
    meshes_.clear();
    byKey_.clear();
    ++generation_;
}

MeshId MeshLibrary::add(Mesh mesh) {
    // Measured before the move below empties `mesh`.
    const Bounds b = mesh.bounds();
    // Held by pointer, so what get() and bounds() return stays put when the vector grows, until
    // clear().
    meshes_.push_back(std::make_unique<Entry>(Entry{std::move(mesh), b}));
    return static_cast<MeshId>(meshes_.size());
}

MeshId MeshLibrary::findOrAdd(const std::string& key, const std::function<Mesh()>& make) {
    if (auto it = byKey_.find(key); it != byKey_.end()) return it->second;
    // The key is stored after `make` returns, so `make` may itself add meshes.
    const MeshId id = add(make());
    byKey_.emplace(key, id);
    return id;
}

const Mesh* MeshLibrary::get(MeshId id) const {
    if (id == kNoMesh || id > meshes_.size()) return nullptr;
    return &meshes_[id - 1]->mesh;
}

const Bounds& MeshLibrary::bounds(MeshId id) const {
    static const Bounds none{};
    if (id == kNoMesh || id > meshes_.size()) return none;
    return meshes_[id - 1]->bounds;
}

}  // namespace q3d
