#pragma once
// The soft colours of the game's look, shared by the widgets' defaults and the screens.
#include <glm/glm.hpp>

namespace q3d::ui {

namespace colors {
inline constexpr glm::vec4 card{1.0f, 0.98f, 0.95f, 1.0f};        // dialog panels
inline constexpr glm::vec4 cardShade{0.93f, 0.90f, 0.86f, 1.0f};  // inner boxes
inline constexpr glm::vec4 ink{0.24f, 0.22f, 0.30f, 1.0f};        // body text
inline constexpr glm::vec4 inkSoft{0.48f, 0.46f, 0.55f, 1.0f};    // secondary text, placeholders
inline constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 green{0.36f, 0.78f, 0.45f, 1.0f};  // confirm buttons
inline constexpr glm::vec4 red{0.93f, 0.40f, 0.42f, 1.0f};    // cancel, warnings
inline constexpr glm::vec4 blue{0.30f, 0.55f, 0.93f, 1.0f};   // social, info
inline constexpr glm::vec4 orange{1.0f, 0.66f, 0.25f, 1.0f};  // rewards, highlights
inline constexpr glm::vec4 gold{1.0f, 0.82f, 0.30f, 1.0f};    // stars, coins
inline constexpr glm::vec4 purple{0.62f, 0.45f, 0.90f, 1.0f};
inline constexpr glm::vec4 dim{0.08f, 0.07f, 0.12f, 0.55f};  // full-screen backdrop behind dialogs
inline constexpr glm::vec4 shadow{0.10f, 0.08f, 0.18f, 0.28f};
inline constexpr glm::vec4 clear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace colors

}  // namespace q3d::ui
