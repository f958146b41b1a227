// The widget builders of ui.h: every widget the screens use, in the game's look.
#include "platform/engine/Engine.h"
#include "platform/ui.h"

namespace q3d::ui {

namespace {
// Values above 1 brighten: a channel of 0.5 becomes 0.56 at the top edge. Alpha stays at 1 so the
// opacity is unchanged.
const glm::vec4 kGloss{1.12f, 1.12f, 1.12f, 1.0f};  // buttons are a little lighter at the top
}

// Creates a root object without a parent; the other builders hang their elements below it.
GameObject& canvas(const std::string& name, int sortingOrder) {
    GameObject& o = engine().createObject(name);
    o.addComponent<RectTransform>();
    o.addComponent<Canvas>().sortingOrder = sortingOrder;
    return o;
}

// The common base of the widgets here: a child object whose RectTransform is already placed when
// further components are added.
GameObject& element(GameObject& parent, const std::string& name, const Place& place) {
    GameObject& o = engine().createObject(name, &parent);
    o.addComponent<RectTransform>().place(place);
    return o;
}

// Returns the component rather than the object, so callers can go on adjusting it and reach the
// object through gameObject().
Image& image(GameObject& parent, const Place& place, const glm::vec4& color, const Sprite& sprite) {
    Image& img = element(parent, "Image", place).addComponent<Image>();
    img.color = color;
    img.sprite = sprite;
    return img;
}

// The flag sets only the shadow's colour; its offset and softness stay at the Image defaults
// unless the caller changes them, as inputField does.
Image& panel(GameObject& parent, const Place& place, const glm::vec4& color, float radius, bool shadow) {
    Image& img = image(parent, place, color, Sprite::rounded(radius));
    img.gameObject().setName("Panel");
    if (shadow) img.shadowColor = colors::shadow;
    return img;
}

Image& circle(GameObject& parent, const Place& place, const glm::vec4& color) {
    Image& img = image(parent, place, color, Sprite::circle());
    img.preserveAspect = true;
    return img;
}

Image& ring(GameObject& parent, const Place& place, const glm::vec4& color, float width) {
    Image& img = image(parent, place, color, Sprite::ring(width));
    img.preserveAspect = true;
    return img;
}

Image& icon(GameObject& parent, const std::string& glyph, const Place& place, const glm::vec4& color) {
    Image& img = image(parent, place, color, Sprite::icon(glyph));
    img.gameObject().setName("Icon");
    // An icon usually sits on a control, so it lets touches through to the graphic that should
    // receive them.
    img.raycastTarget = false;
    return img;
}

Image& backdrop(GameObject& parent, const glm::vec4& color) {
    Image& img = image(parent, fill(), color);
    img.gameObject().setName("Backdrop");
    return img;
}

Text& label(GameObject& parent, const std::string& text, float size, TextAnchor align, const Place& place,
            const glm::vec4& color) {
    Text& t = element(parent, "Label", place).addComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = align;
    t.color = color;
    return t;
}

// Changes the label it is given and returns the same one, so it can wrap a label() call directly.
Text& bold(Text& text) {
    text.fontStyle = FontStyle::Bold;
    text.shadowColor = colors::shadow;
    return text;
}

// An empty handle is skipped, so screens can update labels that may not exist.
void setText(const Handle<Text>& label, const std::string& value) {
    if (label) label->text = value;
}

// The background image, the Button and the pointer target share one object, and the caption is a
// child stretched over it. With an empty text no caption is made and the button's label handle
// stays unset.
Button& button(GameObject& parent, const std::string& text, std::function<void()> onClick, const Place& place,
               const ButtonStyle& style) {
    Image& bg = image(parent, place, style.color, Sprite::rounded(style.radius).gradient(kGloss));
    GameObject& o = bg.gameObject();
    o.setName("Button");
    if (style.shadow) {
        bg.shadowColor = colors::shadow;
        bg.shadowOffset = {0.0f, -8.0f};
        bg.shadowSoftness = 16.0f;
    }
    Button& b = o.addComponent<Button>();
    b.targetGraphic = &bg;
    // Subscribing an empty std::function would throw when the click calls it.
    if (onClick) b.onClick.subscribe(std::move(onClick));
    if (!text.empty()) {
        Text& t = label(o, text, style.fontSize, TextAnchor::MiddleCenter, fill(24.0f, 8.0f, 24.0f, 8.0f),
                        style.textColor);
        t.fontStyle = FontStyle::Bold;
        t.wrap = false;  // a caption is one line: a long one shrinks instead
        t.bestFit = true;
        // Best fit works between these two sizes: a style of 40 shrinks a long caption down to 20
        // at the least.
        t.maxSize = style.fontSize;
        t.minSize = style.fontSize * 0.5f;
        t.shadowColor = glm::vec4(0.0f, 0.0f, 0.0f, 0.18f);
        t.shadowOffset = {0.0f, -3.0f};
        b.label = &t;
    }
    return b;
}

Button& iconButton(GameObject& parent, const std::string& glyph, std::function<void()> onClick,
                   const Place& place, const glm::vec4& color, const glm::vec4& glyphColor) {
    Image& bg = circle(parent, place, color);
    bg.sprite.gradient(kGloss);
    bg.shadowColor = colors::shadow;
    bg.shadowOffset = {0.0f, -6.0f};
    bg.shadowSoftness = 12.0f;
    GameObject& o = bg.gameObject();
    o.setName("IconButton");
    Button& b = o.addComponent<Button>();
    b.targetGraphic = &bg;
    if (onClick) b.onClick.subscribe(std::move(onClick));
    // The glyph takes half of the shorter side: a place of 120 x 96 gives an icon of 48 x 48. This
    // reads the size delta, so the place needs point anchors; with stretched ones the delta is not
    // the real size.
    const float side = std::min(place.size.x, place.size.y);
    icon(o, glyph, at(0.0f, 0.0f, side * 0.5f, side * 0.5f), glyphColor);
    return b;
}

// Everything scales with the shorter side: at 80 the corner radius is 20 and the check mark 56.
Toggle& toggle(GameObject& parent, const Place& place, bool isOn, std::function<void(bool)> onChange) {
    const float side = std::min(place.size.x, place.size.y);
    Image& box = image(parent, place, colors::cardShade, Sprite::rounded(side * 0.25f));
    box.preserveAspect = true;
    GameObject& o = box.gameObject();
    o.setName("Toggle");
    Toggle& t = o.addComponent<Toggle>();
    t.targetGraphic = &box;
    Image& check = icon(o, "✓", at(0.0f, 0.0f, side * 0.7f, side * 0.7f), colors::green);
    t.graphic = &check;
    // The starting state is set silently and before the subscription below, so onChange hears only
    // later changes. The check's visibility is set by hand to be right from the start.
    t.setIsOnWithoutNotify(isOn);
    check.setEnabled(isOn);
    if (onChange) t.onValueChanged.subscribe(std::move(onChange));
    return t;
}

Slider& slider(GameObject& parent, const Place& place, float minValue, float maxValue, float value,
               std::function<void(float)> onChange) {
    const float h = place.size.y;
    // The whole rectangle takes presses; the track is a slim pill across its middle.
    Image& hit = image(parent, place, colors::clear);
    GameObject& o = hit.gameObject();
    o.setName("Slider");
    // The side insets of half the height leave room for the handle, whose diameter is h, when it
    // is centred on either end of the track. With h = 60 the track starts 30 in from each side and
    // is 24 tall.
    Image& track =
        image(o, fill(h * 0.5f, h * 0.3f, h * 0.5f, h * 0.3f), colors::cardShade, Sprite::rounded(h));
    // Track, fill and handle all ignore touches, so a press anywhere lands on the slider's own
    // clear image.
    track.raycastTarget = false;
    Image& fillImg = image(track.gameObject(), fill(), colors::green, Sprite::rounded(h));
    fillImg.raycastTarget = false;
    Image& handle = circle(track.gameObject(), at(0.0f, 0.0f, h, h), colors::white);
    handle.shadowColor = colors::shadow;
    handle.shadowOffset = {0.0f, -4.0f};
    handle.shadowSoftness = 10.0f;
    handle.raycastTarget = false;

    Slider& s = o.addComponent<Slider>();
    s.targetGraphic = &handle;
    // The range must be in place before the value, which is clamped to it: against the default
    // 0..1, a value of 5 would be cut to 1.
    s.minValue = minValue;
    s.maxValue = maxValue;
    s.fillRect = &fillImg.rectTransform();
    s.handleRect = &handle.rectTransform();
    s.setValueWithoutNotify(value);
    s.lateUpdate();  // fill and handle in place before the first frame
    if (onChange) s.onValueChanged.subscribe(std::move(onChange));
    return s;
}

InputField& inputField(GameObject& parent, const Place& place, const std::string& placeholderText,
                       int characterLimit, float fontSize) {
    Image& bg = panel(parent, place, colors::white, 28.0f);
    bg.shadowColor = glm::vec4(colors::shadow.r, colors::shadow.g, colors::shadow.b, 0.15f);
    bg.shadowOffset = {0.0f, -4.0f};
    bg.shadowSoftness = 10.0f;
    GameObject& o = bg.gameObject();
    o.setName("InputField");
    // Hint and typed text share one place, so the text appears exactly where the hint stood.
    const Place inner = fill(32.0f, 8.0f, 32.0f, 8.0f);
    Text& hint = label(o, placeholderText, fontSize, TextAnchor::MiddleLeft, inner, colors::inkSoft);
    hint.gameObject().setName("Placeholder");
    hint.wrap = false;
    Text& text = label(o, "", fontSize, TextAnchor::MiddleLeft, inner, colors::ink);
    text.gameObject().setName("Text");
    text.wrap = false;
    // Being a child of the text, the caret is positioned in the text's own rectangle. It starts
    // hidden, and the field receives it through its caret handle below.
    Image& caret = image(text.gameObject(), at(0.0f, 0.0f, 5.0f, fontSize), colors::ink);
    caret.gameObject().setName("Caret");
    caret.raycastTarget = false;
    caret.setEnabled(false);

    InputField& f = o.addComponent<InputField>();
    f.targetGraphic = &bg;
    f.textComponent = &text;
    f.placeholder = &hint;
    f.caret = &caret;
    f.characterLimit = characterLimit;
    f.normalColor = glm::vec4(1.0f);
    f.pressedColor = glm::vec4(0.94f, 0.94f, 0.94f, 1.0f);
    return f;
}

// The outer object is hit area, mask and viewport in one: the viewport handle is left unset, so
// ScrollRect falls back to its own element. Rows belong under the content object, which callers
// reach through the returned list's content handle.
ScrollRect& scrollList(GameObject& parent, const Place& place, float spacing) {
    Image& hit = image(parent, place, colors::clear);  // empty space in the list takes drags too
    GameObject& o = hit.gameObject();
    o.setName("ScrollList");
    o.addComponent<RectMask>();

    Place contentPlace = topBand(0.0f);
    GameObject& content = element(o, "Content", contentPlace);
    LayoutGroup& layout = content.addComponent<LayoutGroup>();
    layout.spacing = spacing;
    // The same spacing is used around the rows as between them.
    layout.paddingTop = layout.paddingBottom = spacing;
    layout.paddingLeft = layout.paddingRight = spacing;

    Place barPlace;
    barPlace.anchorMin = {1.0f, 0.0f};
    barPlace.anchorMax = {1.0f, 1.0f};
    barPlace.pivot = {1.0f, 0.5f};
    // The anchors span the full right edge, so the negative height is an inset: with a spacing of
    // 20, a list 800 tall gets a bar of 760. The right-hand pivot and the offset of -4 keep it
    // just inside the edge.
    barPlace.size = {12.0f, -2.0f * spacing};
    barPlace.position = {-4.0f, 0.0f};
    Image& barBg = image(o, barPlace, glm::vec4(colors::ink.r, colors::ink.g, colors::ink.b, 0.08f),
                         Sprite::rounded(6.0f));
    barBg.gameObject().setName("Scrollbar");
    // The full stretch is only a starting point, since Scrollbar sets the handle's anchors itself.
    Image& handle = image(barBg.gameObject(), fill(),
                          glm::vec4(colors::inkSoft.r, colors::inkSoft.g, colors::inkSoft.b, 0.55f),
                          Sprite::rounded(6.0f));
    Scrollbar& bar = barBg.gameObject().addComponent<Scrollbar>();
    bar.targetGraphic = &handle;
    bar.handleRect = &handle.rectTransform();

    ScrollRect& s = o.addComponent<ScrollRect>();
    s.movementType = ScrollRect::MovementType::Clamped;  // a list stops at its ends
    s.content = &rectTransformOf(content);
    // Once linked, the bar is sized, moved and hidden by the list's syncScrollbars, so nothing
    // else needs to be set on it here.
    s.verticalScrollbar = &bar;
    return s;
}

// Reuses an existing group, so repeated calls on one object do not stack up components.
CanvasGroup& group(GameObject& o) {
    if (CanvasGroup* g = o.getComponent<CanvasGroup>()) return *g;
    return o.addComponent<CanvasGroup>();
}

}  // namespace q3d::ui
