#pragma once
// One row of a list view. A row has whichever parts its design gives it (all optional):
// background, index number (with a medal for the first three), two left texts, a right
// text and picture, two left pictures, a left-picture button, a right button, a left
// banner, a picture mask and a notification badge. fill() shows a row's data in them.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui.h"
#include "ui/leaderboard/ListViewItemDesc.h"

namespace q3d {

class ListviewItem : public Component {
  public:
    Handle<Image> background;
    Handle<Text> indexText;
    Handle<Image> medal;  // shown behind the index for rows 1 to 3
    Handle<Text> leftText1, leftText2, rightText1;
    Handle<Image> rightImage1, leftImage1, leftImage2;
    Handle<Button> leftImageBtn;
    Handle<Button> rightBtn;
    Handle<Text> rightBtnText;
    Handle<Image> leftBanner;
    Handle<Text> leftBannerText;
    Handle<GameObject> leftImageMask;
    Handle<GameObject> notiImage;
    Handle<Text> notiText;

    // The row's own colour as designed; a row's data may tint it for a while.
    glm::vec4 designedColor{1.0f};

    int index = 0;  // the row's position in its list
    std::string hiddenField1;
    // Whether the list shows this row (rows beyond the list's length are hidden); a shown
    // row out of the visible part of the list is still not drawn.
    bool shown = true;

    std::function<void(const std::string& hidden)> onLeftImageClick;
    std::function<void(const std::string& text, const std::string& hidden)> onRightBtnClick;

    void fill(const ListViewItemDesc& desc, const Sprite& placeholder);

    static constexpr const char* ellipsis = "\xE2\x80\xA6";
    // The longest start of `value` (whole characters) that fits the label's width, with an
    // ellipsis when it was cut.
    static std::string fitted(Text& label, const std::string& value);
};

}  // namespace q3d
