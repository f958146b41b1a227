// The level scenes' catalogue lists in both modes: a list has a place for every kind, but only
// the kinds a level spawns, and the kind its win reveals, get a copy; a copy is made once, and
// made on first use it rests as a copy built with the scene and switched off did.
#include <gtest/gtest.h>

#include <set>

#include "gameplay/LevelManager.h"
#include "gameplay/SpawnObjectsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "scenes/ObjectCatalogue.h"
#include "storage/DatabaseManager.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettingsWrite.h"
#include "storage/PlayerStateWrite.h"
#include "storage/Utillites.h"
#include "support/PlayerFixture.h"
#include "support/TestAssets.h"

namespace q3d::test {
namespace {

constexpr int kRevealed = 199;  // not among the level's kinds, and turned at rest (90° about x)

class LevelCatalogueTest : public PlayerFixture {
  protected:
    // Stores a single level, puts the player on it and loads the scene. The row, mode and level
    // must be in place before the load, because the scene picks its kinds from them. The returned
    // spawner belongs to the scene just loaded, so take a new one after each load.
    SpawnObjectsManager& load(const char* scene, int mode) {
        const GameLevel row{
            .levelNo = 7, .time = 90, .objCount = 3, .objList = "5,6,7,8,9,10", .unlockObj = kRevealed};
        writeGameSettings().gamePlayMode = mode;
        Utillites::saveGameMode(mode);  // the scene reloads the settings
        // Each mode's level is stored by its own route.
        if (mode == GamePlayMode::MATCH_3X) {
            storeTripleLevels({row});
        } else {
            // An ASSERT would not compile here, since it returns without a value from a function
            // that has to return a reference.
            EXPECT_TRUE(DatabaseManager::instance().updateGameLevels({row}));
        }
        writePlayerState().userProfile.curLevel = row.levelNo;
        h->load(scene);
        h->frames(2);
        return *engine().activeScene()->findObjectOfType<SpawnObjectsManager>();
    }

    // A null place in the list is a kind without a copy, so the result holds the indices that were
    // really made.
    static std::set<int> madeKinds(const DraggableList& list) {
        std::set<int> out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i]) out.insert(static_cast<int>(i));
        }
        return out;
    }
};

// Runs the same checks in both modes. The mode with two lists leaves draggablesC empty, while the
// lists in use have a place for the whole catalogue.
TEST_F(LevelCatalogueTest, OnlyTheSpawnedAndTheRevealedKindsGetACopyAndEachOnlyOnce) {
    struct Case {
        const char* scene;
        int mode;
        int lists;
    };
    const auto catalogueSize = static_cast<std::size_t>(ObjectCatalogue::instance().size());
    for (const Case c :
         {Case{"NewGameMode", GamePlayMode::MATCH_3X, 3}, Case{"Game", GamePlayMode::MATCH_2X, 2}}) {
        SCOPED_TRACE(c.scene);
        SpawnObjectsManager& spawner = load(c.scene, c.mode);
        DraggableList* lists[] = {&spawner.draggablesA, &spawner.draggablesB, &spawner.draggablesC};
        // Guards the range below, which reads the first three indices. The level offers six kinds
        // but asks for three, so only those at the front are expected to have copies.
        ASSERT_GE(spawner.objIndexList.size(), 3u);
        const std::set<int> spawned(spawner.objIndexList.begin(), spawner.objIndexList.begin() + 3);
        for (int l = 0; l < 3; ++l) {
            EXPECT_EQ(lists[l]->size(), l < c.lists ? catalogueSize : 0u) << "list " << l;
            if (l < c.lists) {
                EXPECT_EQ(madeKinds(*lists[l]), spawned) << "list " << l;
            }
        }
        EXPECT_EQ(spawner.activeDraggablesA.size(), 3u);

        const int first = *spawned.begin();
        // Asking for a kind that was already made hands back the existing copy.
        EXPECT_EQ(spawner.entry(spawner.draggablesB, first), spawner.draggablesB[first].get());
        // Indices just outside both ends of the list give null instead of reading past it.
        EXPECT_EQ(spawner.entry(spawner.draggablesA, -1), nullptr);
        EXPECT_EQ(spawner.entry(spawner.draggablesA, static_cast<int>(catalogueSize)), nullptr);

        LevelManager& levels = *engine().activeScene()->findObjectOfType<LevelManager>();
        levels.RevealNewItems();
        ASSERT_TRUE(levels.newModel);
        EXPECT_EQ(levels.newModel->matchName, ObjectCatalogue::instance().kind(kRevealed).matchName);
        EXPECT_TRUE(levels.newModel->gameObject().activeInHierarchy());
        // The revealed model sits in the first list under its own kind, so asking for it there
        // must find it and not build another.
        EXPECT_EQ(spawner.entry(spawner.draggablesA, kRevealed), levels.newModel.get()) << "made once";
        std::set<int> withRevealed = spawned;
        withRevealed.insert(kRevealed);
        EXPECT_EQ(madeKinds(spawner.draggablesA), withRevealed);
        // The reveal shows one model, so the other list gains nothing.
        EXPECT_EQ(madeKinds(spawner.draggablesB), spawned);
    }
}

TEST_F(LevelCatalogueTest, ACopyMadeOnFirstUseRestsAsACopyBuiltWithTheSceneAndSwitchedOff) {
    SpawnObjectsManager& spawner = load("NewGameMode", GamePlayMode::MATCH_3X);
    ObjectCatalogue& cat = ObjectCatalogue::instance();
    // Taken before the copy is made, so that a collider added by it would show as a difference.
    const std::size_t colliders = Physics::colliderCount();
    Draggable* made = spawner.entry(spawner.draggablesC, kRevealed);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Physics::colliderCount(), colliders) << "an unspawned copy has no body";

    // The reference copy is put together by hand under the same parent: instantiated, given its
    // Draggable, then switched off. It comes after the collider count was compared, so it cannot
    // disturb that check.
    GameObject& built = cat.instantiate(kRevealed, made->gameObject().parent());
    built.addComponent<Draggable>(cat.kind(kRevealed).matchName, cat.kind(kRevealed).rotation);
    built.setActive(false);

    const GameObject& o = made->gameObject();
    EXPECT_EQ(o.name(), built.name());
    EXPECT_EQ(o.parent()->name(), "Catalogue");
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(o.localScale(), built.localScale());
    // Compared component by component and exactly, so even the negated quaternion, which is the
    // same rotation, would fail. A kind that is turned at rest is used because an unturned one
    // could not show a forgotten rotation.
    const glm::quat a = o.localRotation(), b = built.localRotation();
    EXPECT_EQ(a.w, b.w);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
    EXPECT_EQ(o.getComponent<MeshRenderer>()->mesh, built.getComponent<MeshRenderer>()->mesh);
    EXPECT_FALSE(o.getComponent<Outline>()->enabled());
    EXPECT_EQ(o.getComponent<Collider>()->friction, 0.5f);
    EXPECT_EQ(o.getComponent<Rigidbody>()->mass(), built.getComponent<Rigidbody>()->mass());
}

}  // namespace
}  // namespace q3d::test
