/*
 * Builds the visible pieces of two lessons and leaves handles to them in the components that later
 * drive them. Both lessons draw on one hand builder and one caption builder; the slot lesson adds
 * ripples at the fingertip and a marker for the slots. Components go on `managers`, captions and
 * the marker under `root`, and the hand into the world. The captions, the marker and the pair
 * lesson's hand start hidden, so each lesson has to reveal them itself.
 */
#include "scenes/TutorialUi.h"

#include <glm/gtc/matrix_transform.hpp>

#include "gameplay/GameCore.h"
#include "gameplay/HandDemoManager.h"
#include "gameplay/MatchManager.h"
#include "gameplay/PairTutorial.h"
#include "gameplay/SpawnObjectsManager.h"
#include "gameplay/TutorialManager_3x.h"
#include "platform/engine/Scene.h"
#include "platform/render.h"

namespace q3d {
namespace {

constexpr glm::vec4 kSkin{1.0f, 0.80f, 0.62f, 1.0f};
constexpr glm::vec4 kCuff{0.40f, 0.62f, 0.98f, 1.0f};
constexpr glm::vec4 kHandRim{0.30f, 0.22f, 0.45f, 1.0f};
constexpr glm::vec4 kPill{1.0f, 0.98f, 0.93f, 0.96f};
// Partly transparent, so the slot beneath the marker still shows through.
constexpr glm::vec4 kPulse{1.0f, 0.80f, 0.25f, 0.55f};

// The product applies right to left: a part is tilted about its own centre, then turned, then
// moved. Tilting by 90 degrees swings the y axis onto +z, which lays a capsule flat along the
// screen.
glm::mat4 placed(const glm::vec3& at, float turnAboutY = 0.0f, float tiltAboutX = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
    m = glm::rotate(m, glm::radians(turnAboutY), {0, 1, 0});
    return glm::rotate(m, glm::radians(tiltAboutX), {1, 0, 0});
}

// A right hand seen from above, index finger pointing up the screen (+z) with its tip at the
// origin: palm, three curled fingers, thumb and a coloured cuff, in one mesh.
Mesh handMesh() {
    Mesh m;
    // Laid along z and centred at -0.7, a length of 1.4 runs from -1.4 to 0, which puts the
    // fingertip at the origin. Moving the hand object therefore moves the point it indicates.
    m.append(MeshShapes::capsule(0.2f, 1.4f), placed({0.0f, 0.5f, -0.7f}, 0.0f, 90.0f), kSkin);
    m.append(MeshShapes::box({1.3f, 0.5f, 1.3f}, 0.3f), placed({0.42f, 0.5f, -1.95f}), kSkin);
    for (int i = 0; i < 3; ++i) {
        m.append(MeshShapes::sphere(0.24f, 12, 8),
                 placed({0.36f + 0.3f * static_cast<float>(i), 0.6f, -1.3f}), kSkin);
    }
    // The turn of -40 degrees comes after the tilt, so the thumb leans towards -x while still
    // pointing up the screen.
    m.append(MeshShapes::capsule(0.19f, 0.95f), placed({-0.38f, 0.45f, -1.9f}, -40.0f, 90.0f), kSkin);
    m.append(MeshShapes::box({1.45f, 0.6f, 0.55f}, 0.2f), placed({0.42f, 0.5f, -2.85f}), kCuff);
    return m;
}

// The mesh sits on a child, so callers place, parent and switch the outer object. A null parent
// puts the hand at the scene root.
GameObject& handPicture(Scene& scene, GameObject* parent) {
    GameObject& hand = scene.createObject("TutorialHand", parent);
    GameObject& look = scene.createObject("HandPicture", &hand);
    // Skin and cuff colours are already in the mesh, so the renderer's tint stays white.
    look.addComponent<MeshRenderer>(meshLibrary().findOrAdd("hand.pointing", handMesh), glm::vec4(1.0f));
    // A dark rim keeps the skin-coloured hand readable on the light floor.
    look.addComponent<Outline>(kHandRim, 0.06f);
    return hand;
}

// `managers` must already belong to a scene, since its scene pointer is dereferenced unchecked.
HandDemoManager& buildHand(GameObject& managers, GameObject* world) {
    Scene& scene = *managers.scene();
    auto& demo = managers.addComponent<HandDemoManager>();
    demo.approachDistance = 1.6f;
    GameObject& hand = handPicture(scene, world);
    // As a child of the hand, the ring stays centred on the fingertip wherever the hand goes.
    GameObject& ring = scene.createObject("DemoCircle", &hand);
    const MeshId rippleMesh =
        meshLibrary().findOrAdd("hand.ripple", [] { return MeshShapes::torus(0.9f, 0.07f); });
    for (int k = 0; k < 3; ++k) {
        GameObject& ripple = scene.createObject("Ripple", &ring);
        ripple.addComponent<MeshRenderer>(rippleMesh, ui::colors::white);
        demo.ripples.emplace_back(&ripple);
    }
    // Scales the ripples too, being their parent: the 0.9 radius becomes 0.54.
    ring.setLocalScale(glm::vec3(0.6f));  // the ring lies flat under the camera
    demo.handImage = Handle<GameObject>(&hand);
    demo.demoImageCircle = Handle<GameObject>(&ring);
    return demo;
}

// Refers to components owned by their scene objects, so it is only for wiring right after the
// build.
struct Caption {
    Text& text;
    CanvasGroup& group;
};

// Dark type on a light pill, which keeps it readable on any floor colour; hidden at first.
Caption captionPill(GameObject& root, float y, float width, float fontSize) {
    // The corner radius of 75 is half the height of 150, giving fully round ends.
    Image& pill =
        ui::panel(root, ui::corner(TextAnchor::MiddleCenter, {0, y}, {width, 150}), kPill, 75.0f, true);
    pill.raycastTarget = false;
    pill.gameObject().setName("TutorialCaptionPill");
    CanvasGroup& group = ui::group(pill.gameObject());
    // Touches must reach the objects behind the pill, even while the caption is showing.
    group.blocksRaycasts = false;
    group.alpha = 0.0f;
    Text& caption =
        ui::label(pill.gameObject(), "", fontSize, TextAnchor::MiddleCenter, ui::fill(), ui::colors::ink);
    caption.raycastTarget = false;
    caption.gameObject().setName("TutorialCaption");
    return {caption, group};
}

// Low on the board: the grid fills the top rows, so the caption covers no object.
void buildCaption(GameObject& root, TutorialManager_3x& tutorial) {
    const Caption c = captionPill(root, -330, 820, 64.0f);
    // The text has its own zero alpha besides the group's, so raising the group alone would show
    // an empty pill.
    c.text.color.a = 0.0f;
    tutorial.infoText = Handle<Text>(&c.text);
    tutorial.captionGroup = Handle<CanvasGroup>(&c.group);
}

// Without a core there are no slots to mark, so the tutorial's pulse and anchors keep their
// defaults.
void buildSlotPulse(GameObject& root, TutorialManager_3x& tutorial, const GameCore* core) {
    if (!core) return;
    Image& marker = ui::panel(root, ui::at(0, 0, 132, 144), kPulse, 24.0f);
    marker.raycastTarget = false;
    marker.gameObject().setName("TutorialSlotPulse");
    marker.gameObject().setActive(false);
    tutorial.slotPulse = Handle<GameObject>(&marker.gameObject());
    tutorial.slotAnchors = core->UiPlacedList;
}

}  // namespace

// Only the hand demo is stored in `out`; the tutorial itself is the return value, for the caller
// to store.
TutorialManager_3x& buildTutorial(GameObject& managers, GameObject& root, GameObject* world,
                                  const TripleSceneParts& parts, TripleModeUi& out) {
    auto& tutorial = managers.addComponent<TutorialManager_3x>();
    tutorial.spawnObjectsManager = parts.spawnObjectsManager;
    tutorial.powerupsBtns = {parts.hintButton, parts.freezeButton};
    HandDemoManager& hand = buildHand(managers, world);
    tutorial.handDemo = Handle<HandDemoManager>(&hand);
    out.handDemo = tutorial.handDemo;
    buildSlotPulse(root, tutorial, parts.gameCore.get());
    buildCaption(root, tutorial);
    return tutorial;
}

// Takes the spawner and platform by reference because the lesson needs both, whereas the slot
// lesson accepts empty handles.
PairTutorial& buildPairTutorial(GameObject& managers, GameObject& root, SpawnObjectsManager& spawner,
                                MatchManager& platform) {
    auto& lesson = managers.addComponent<PairTutorial>();
    lesson.spawnObjectsManager = Handle<SpawnObjectsManager>(&spawner);
    lesson.platform = Handle<MatchManager>(&platform);
    GameObject& hand = handPicture(*managers.scene(), nullptr);
    hand.setActive(false);
    lesson.hand = Handle<GameObject>(&hand);
    // Just above the platform, which sits low on the screen.
    const Caption c = captionPill(root, -260, 1000, 50.0f);
    lesson.caption = Handle<Text>(&c.text);
    lesson.captionGroup = Handle<CanvasGroup>(&c.group);
    return lesson;
}

}  // namespace q3d
