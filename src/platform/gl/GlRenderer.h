#pragma once
// The 3D renderer over OpenGL 3.3 core / GLES 3: lit, instanced meshes (one draw per mesh
// per frame), outline rims, particle flakes and flip-book images. Needs a current context
// whose functions gl::loadFunctions() has loaded; create and destroy it while current.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/render/Renderer.h"
#include "platform/gl/GlFunctions.h"
#include "platform/gl/SceneTarget.h"

namespace q3d {

class GlRenderer : public Renderer {
  public:
    // The shaders are built when first drawn with: the home draws no 3D scene, so a start
    // does not wait for them. One that does not build is logged and its pass is skipped.
    // renderScale: the 3D pass's share of the window's resolution, 0 to choose; windowDepth:
    // the window was opened with a depth buffer (SceneTarget.h).
    static std::unique_ptr<GlRenderer> create(float renderScale = 0.0f, bool windowDepth = true);
    ~GlRenderer() override;

    bool isNull() const override { return false; }
    bool readPixels(RgbaImage& out) override;

  protected:
    void drawScene(const DrawList& list, RenderStats& stats) override;
    void drawFlipBooks(const DrawList& list, RenderStats& stats) override;

  private:
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    struct LitProgram {
        GLuint id = 0;
        GLint viewProj = -1, cameraPos = -1, lightDir = -1, inflate = -1, center = -1, flatColor = -1;
    };
    enum class Programs { Unbuilt, Built, Failed };
    GlRenderer(float renderScale, bool windowDepth) : sceneTarget_(renderScale, windowDepth) {}
    bool meshProgramsReady();
    bool spriteProgramReady();
    const GpuMesh* upload(MeshId id);
    void dropMeshes();
    void bindInstances(std::size_t firstInstance);
    // The contact shadows: instances of one disc, solid and lit as the floor is.
    void drawContactShadows(const DrawList& list, std::size_t firstInstance, RenderStats& stats);
    GLuint frameTexture(const std::string& set, int frame);

    Programs meshPrograms_ = Programs::Unbuilt, spritePrograms_ = Programs::Unbuilt;
    LitProgram lit_, outline_;
    GLuint spriteProgram_ = 0, spriteVao_ = 0;
    GLint spriteRect_ = -1, spriteScreen_ = -1, spriteTint_ = -1, spriteTexture_ = -1;
    GLuint instanceBuffer_ = 0;
    std::vector<GpuMesh> meshes_;       // by mesh id
    std::uint64_t meshGeneration_ = 0;  // the mesh library's generation meshes_ was uploaded from
    std::unordered_map<std::string, std::vector<GLuint>> frameTextures_;
    std::vector<float> staging_;
    int lastWidth_ = 0, lastHeight_ = 0;
    gl::SceneTarget sceneTarget_;
};

}  // namespace q3d
