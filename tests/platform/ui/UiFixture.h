#pragma once
// A headless UI on a virtual screen: a fresh engine, a canvas, and touches fed through the
// real input routing (UI first, then the world).
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/headless/TouchDriver.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "support/TestHarness.h"

namespace q3d::test {

struct UiFixture : ::testing::Test {
    Harness harness;
    TouchDriver touch;  // made before the canvas: it clears the UI router
    GameObject* root = nullptr;

    explicit UiFixture(int width = 1080, int height = 1920) {
        screen() = Screen{width, height};
        UiSystem::instance().reset();
        setFontSource(nullptr);  // fixed glyph proportions: layouts are exact
        root = &ui::canvas();
        harness.frames(1);
    }

    // Screen point of a canvas point (canvas origin at the screen centre).
    glm::vec2 onScreen(const glm::vec2& canvasPoint) const {
        return root->getComponent<Canvas>()->canvasToScreen(canvasPoint);
    }
    glm::vec2 centerOf(GameObject& o) const { return rectTransformOf(o).screenCenter(); }

    void tap(const glm::vec2& p) {
        touch.touchDown(p);
        harness.frames(1);
        touch.touchUp(p);
        harness.frames(2);
    }
    void drag(const glm::vec2& from, const glm::vec2& to, int steps = 6) {
        touch.touchDown(from);
        harness.frames(1);
        for (int i = 1; i <= steps; ++i) {
            touch.touchMove(glm::mix(from, to, static_cast<float>(i) / steps));
            harness.frames(1);
        }
        touch.touchUp(to);
        harness.frames(1);
    }
};

}  // namespace q3d::test
