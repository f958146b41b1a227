#pragma once
// The data of one list row. Every text starts empty; a picture left unset shows nothing (or
// the list's placeholder, for the left pictures).
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/ui/Sprite.h"

namespace q3d {

struct ListViewItemDesc {
    std::string rowIndex;
    std::string leftImage1Url;
    std::string leftImage2Url;
    std::string leftText1;
    std::string leftText2;
    std::string rightText1;
    std::string notiText;

    std::optional<Sprite> rightImage1Sprite;
    std::optional<Sprite> leftImage1Sprite;
    std::optional<Sprite> leftImage2Sprite;

    std::string rightBtnText = "Button";
    glm::vec4 rightBtnColor{44 / 255.0f, 202 / 255.0f, 144 / 255.0f, 1.0f};
    std::optional<Sprite> rightBtnSprite;
    std::optional<Sprite> backgroundSprite;
    // Tints the row's background: the player's own row stands out.
    std::optional<glm::vec4> backgroundColor;
    std::optional<Sprite> leftBannerSprite;
    glm::vec4 leftBannerColor{151 / 255.0f, 92 / 255.0f, 182 / 255.0f, 1.0f};
    std::string leftBannerText;
    bool leftImageMaskStatus = false;
    bool notiImageStatus = false;

    // Carried with the row, never shown.
    std::string hiddenField1;
    std::string hiddenField2;
};

}  // namespace q3d
