#pragma once
// Particle bursts (confetti on a win, sparkles on a merge): small lit flakes thrown out from
// the object's position, falling, spinning and shrinking until their life ends. Simulated
// on the scaled frame time in update, so tests see them on the virtual clock.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/render/MeshLibrary.h"

namespace q3d {

class GameObject;

struct BurstSettings {
    int count = 40;
    float speed = 6.0f;            // initial speed, world units per second (randomised ±40%)
    glm::vec3 direction{0, 1, 0};  // centre of the spray
    float spread = 70.0f;          // half angle of the spray cone, degrees
    float gravity = 9.0f;          // downward acceleration
    float drag = 1.5f;             // per second, so flakes flutter rather than fly off
    float lifetime = 1.2f;         // seconds (randomised ±30%)
    float size = 0.25f;            // flake edge, world units
    std::vector<glm::vec4> colors{{1.0f, 0.42f, 0.48f, 1.0f},
                                  {1.0f, 0.82f, 0.3f, 1.0f},
                                  {0.4f, 0.8f, 0.55f, 1.0f},
                                  {0.38f, 0.65f, 1.0f, 1.0f},
                                  {0.78f, 0.5f, 0.95f, 1.0f}};

    static BurstSettings confetti();
    static BurstSettings sparkle();  // a quick golden puff
};

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 spinAxis{0, 1, 0};
    float spinSpeed = 0.0f;  // radians per second
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.2f;
    glm::vec4 color{1.0f};
};

class ParticleSystem : public Component {
  public:
    BurstSettings settings;
    // The burst's object is destroyed once its last particle ends (one-shot bursts).
    bool destroyWhenDone = false;

    // Throws `count` particles (settings.count when negative) from the object's world position.
    void emit(int count = -1);
    const std::vector<Particle>& particles() const { return particles_; }
    bool alive() const { return !particles_.empty(); }
    static MeshId flakeMesh();

    // A one-shot burst at a world position: a new object that removes itself when done.
    static ParticleSystem& burst(const glm::vec3& position, const BurstSettings& settings);

    void update() override;

  private:
    std::vector<Particle> particles_;
    std::minstd_rand random_{0x5eed};
};

}  // namespace q3d
