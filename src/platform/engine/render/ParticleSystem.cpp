/*
 * Throws out flakes and moves them in world space until their lifetimes end. emit() turns the
 * settings into independent particles, so later changes to the settings' speed, size or colours
 * affect only new ones, while gravity and drag are read on every update(). burst() wraps this in a
 * temporary object that update() destroys once it is empty.
 */
#include "platform/engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/MeshShapes.h"

namespace q3d {

BurstSettings BurstSettings::confetti() { return BurstSettings{}; }

BurstSettings BurstSettings::sparkle() {
    BurstSettings s;
    s.count = 18;
    s.speed = 4.0f;
    // As a half angle, 90 degrees covers the whole hemisphere around the direction.
    s.spread = 90.0f;
    s.gravity = 2.0f;
    s.drag = 3.0f;
    s.lifetime = 0.5f;
    s.size = 0.18f;
    s.colors = {{1.0f, 0.9f, 0.45f, 1.0f}, {1.0f, 1.0f, 0.85f, 1.0f}, {1.0f, 0.75f, 0.3f, 1.0f}};
    return s;
}

MeshId ParticleSystem::flakeMesh() {
    return meshLibrary().findOrAdd("particle.flake", [] { return MeshShapes::box({1.0f, 0.15f, 0.6f}); });
}

void ParticleSystem::emit(int count) {
    // Zero is kept and emits nothing; only a negative count selects the setting.
    if (count < 0) count = settings.count;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const glm::vec3 origin = gameObject().position();
    const glm::vec3 dir =
        glm::length(settings.direction) > 1e-6f ? glm::normalize(settings.direction) : glm::vec3(0, 1, 0);
    // Two axes across the spray direction, to tilt each particle inside the cone.
    const glm::vec3 helper = std::abs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    // The helper axis switches when the spray is nearly vertical, since the cross product of
    // parallel vectors is zero and cannot be normalised.
    const glm::vec3 across1 = glm::normalize(glm::cross(dir, helper));
    const glm::vec3 across2 = glm::cross(dir, across1);
    const float maxTilt = glm::radians(settings.spread);
    for (int i = 0; i < count; ++i) {
        // The square root spreads flakes roughly evenly over the cone instead of crowding its
        // centre: a draw of 0.25 already gives half the maximum tilt.
        const float tilt = maxTilt * std::sqrt(unit(random_));
        const float around = glm::two_pi<float>() * unit(random_);
        const glm::vec3 d =
            dir * std::cos(tilt) + (across1 * std::cos(around) + across2 * std::sin(around)) * std::sin(tilt);
        Particle p;
        p.position = origin;
        p.velocity = d * settings.speed * (0.6f + 0.8f * unit(random_));
        // The small offset prevents a zero axis when all three draws are exactly 0.5.
        p.spinAxis =
            glm::normalize(glm::vec3(unit(random_) - 0.5f, unit(random_) - 0.5f, unit(random_) - 0.5f) +
                           glm::vec3(0.0f, 0.01f, 0.0f));
        p.spinSpeed = 4.0f + 8.0f * unit(random_);
        p.lifetime = settings.lifetime * (0.7f + 0.6f * unit(random_));
        p.size = settings.size;
        if (!settings.colors.empty()) {
            p.color = settings.colors[static_cast<std::size_t>(random_()) % settings.colors.size()];
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::update() {
    const auto dt = static_cast<float>(engine().time().deltaTime);
    // Exponential damping slows flakes equally however the time is split into frames; drag 1.5
    // over 0.1 s leaves about 86% of the speed.
    const float damping = std::exp(-settings.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= settings.gravity * dt;
        p.velocity *= damping;
        p.position += p.velocity * dt;
        // Renormalising stops rounding errors from building up in the rotation.
        p.rotation = glm::normalize(glm::angleAxis(p.spinSpeed * dt, p.spinAxis) * p.rotation);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // A system with this flag that has not emitted yet also counts as done, so emit before its
    // first update.
    if (destroyWhenDone && particles_.empty()) engine().destroy(&gameObject());
}

ParticleSystem& ParticleSystem::burst(const glm::vec3& position, const BurstSettings& settings) {
    GameObject& o = engine().createObject("ParticleBurst");
    o.setPosition(position);
    auto& ps = o.addComponent<ParticleSystem>();
    // Position and settings must be in place before emit(), which reads both at once.
    ps.settings = settings;
    ps.destroyWhenDone = true;
    ps.emit();
    return ps;
}

}  // namespace q3d
