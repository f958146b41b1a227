/*
 * Writes one description into whichever parts the row has, shortening its main labels to their
 * width. Rows are reused for different entries, so fill() also resets tint, medal, banner and
 * click handlers left by the previous one. The handlers pass on hiddenField1, which tells the
 * list's owner which entry was clicked.
 */
#include "ui/leaderboard/ListviewItem.h"

#include <vector>

namespace q3d {

namespace {

// Byte offsets where each UTF-8 character starts, and the text's end.
std::vector<std::size_t> characterStarts(const std::string& s) {
    // Entry k is the byte length of the first k characters, so the result has one entry more than
    // there are characters: "aé" gives 0, 1, 3.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    starts.push_back(s.size());
    return starts;
}

void setLabel(const Handle<Text>& label, const std::string& value) {
    if (label) label->text = ListviewItem::fitted(*label, value);
}

// With neither a sprite nor a fallback the image keeps the picture it already has.
void setPicture(const Handle<Image>& image, const std::optional<Sprite>& sprite, const Sprite* fallback) {
    if (!image) return;
    if (sprite) {
        image->sprite = *sprite;
    } else if (fallback) {
        image->sprite = *fallback;
    }
}

// Called for ranks 1 to 3 only, so the default case is the third place.
glm::vec4 medalColor(int rank) {
    switch (rank) {
        case 1:
            return {1.0f, 0.80f, 0.20f, 1.0f};
        case 2:
            return {0.78f, 0.80f, 0.84f, 1.0f};
        default:
            return {0.85f, 0.55f, 0.30f, 1.0f};
    }
}

}  // namespace

std::string ListviewItem::fitted(Text& label, const std::string& value) {
    const float width = label.rectTransform().rect().width();
    Text& probe = label;  // measured with its own font and size, then given its text back
    const std::string shown = probe.text;
    const auto fits = [&](const std::string& s) {
        // Measuring overwrites the label's text, which is why the old text is saved above and put
        // back before returning.
        probe.text = s;
        return probe.preferredWidth() <= width;
    };
    std::string out = value;
    // A label with no width gives nothing to fit against, so the value is returned uncut.
    if (width > 0.0f && !fits(value)) {
        // The most whole characters that fit with the ellipsis, found by halving.
        const std::vector<std::size_t> starts = characterStarts(value);
        // lo is a count accepted as fitting and hi the largest still possible. Zero is accepted
        // untested, so a very narrow label gets the ellipsis alone.
        std::size_t lo = 0, hi = starts.size() - 1;
        while (lo < hi) {
            // Rounds up so that mid is above lo; rounding down would repeat forever at lo = 3, hi
            // = 4. If 6 of 10 characters fit, mid goes 5, 8, 6, 7 and both ends meet at 6.
            const std::size_t mid = (lo + hi + 1) / 2;
            if (fits(value.substr(0, starts[mid]) + ellipsis)) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        out = value.substr(0, starts[lo]) + ellipsis;
    }
    probe.text = shown;
    return out;
}

void ListviewItem::fill(const ListViewItemDesc& desc, const Sprite& placeholder) {
    hiddenField1 = desc.hiddenField1;
    if (background) {
        if (desc.backgroundSprite) background->sprite = *desc.backgroundSprite;
        // Falling back to the designed colour removes the tint from a row that showed the player's
        // own entry before.
        background->color = desc.backgroundColor.value_or(designedColor);
    }
    setLabel(indexText, desc.rowIndex);
    if (medal) {
        // The whole text must match, so "10" gets no medal, and an empty index gives 0 and hides
        // it.
        const int rank = desc.rowIndex == "1" ? 1 : desc.rowIndex == "2" ? 2 : desc.rowIndex == "3" ? 3 : 0;
        medal->gameObject().setActive(rank > 0);
        if (rank > 0) medal->color = medalColor(rank);
    }
    setLabel(leftText1, desc.leftText1);
    setLabel(leftText2, desc.leftText2);
    setLabel(rightText1, desc.rightText1);
    setPicture(rightImage1, desc.rightImage1Sprite, nullptr);
    // The rows of this game carry no picture addresses; a row without a picture shows the
    // list's placeholder.
    setPicture(leftImage1, desc.leftImage1Sprite, &placeholder);
    setPicture(leftImage2, desc.leftImage2Sprite, &placeholder);
    if (leftImageBtn) {
        // Without clearing, each refill would add a handler and one click would be reported
        // several times.
        leftImageBtn->onClick.clear();
        leftImageBtn->onClick.subscribe([this] {
            if (onLeftImageClick) onLeftImageClick(hiddenField1);
        });
    }
    if (rightBtn) {
        if (rightBtnText) rightBtnText->text = desc.rightBtnText;
        if (Image* img = rightBtn->gameObject().getComponent<Image>()) {
            img->color = desc.rightBtnColor;
            if (desc.rightBtnSprite) img->sprite = *desc.rightBtnSprite;
        }
        rightBtn->onClick.clear();
        // The text is copied into the handler because desc is only borrowed for this call, whereas
        // hiddenField1 is read from the row at the click.
        rightBtn->onClick.subscribe([this, text = desc.rightBtnText] {
            if (onRightBtnClick) onRightBtnClick(text, hiddenField1);
        });
    }
    if (leftBanner) {
        // The sprite decides whether the banner appears; its colour and text are applied only
        // along with one.
        leftBanner->gameObject().setActive(desc.leftBannerSprite.has_value());
        if (desc.leftBannerSprite) {
            leftBanner->sprite = *desc.leftBannerSprite;
            leftBanner->color = desc.leftBannerColor;
            if (leftBannerText) leftBannerText->text = desc.leftBannerText;
        }
    }
    if (leftImageMask) leftImageMask->setActive(desc.leftImageMaskStatus);
    if (notiImage) {
        notiImage->setActive(desc.notiImageStatus);
        if (notiText) notiText->text = desc.notiText;
    }
}

}  // namespace q3d
