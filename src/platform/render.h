#pragma once
// Rendering: what game code uses to put 3D objects, highlights, particles and flip-book
// images on the screen, and the renderer hooks the UI toolkit draws through.
//
//   auto& r = obj.addComponent<MeshRenderer>(meshId, color);   // lit colour material
//   obj.addComponent<Outline>().setEnabled(false);             // the highlight, off until selected
//   ParticleSystem::burst(pos, BurstSettings::confetti());     // a one-shot burst
//   flash.getComponent<FlipBook>()->play(0.033);               // the merge flash
//   renderer().addOverlayPass([] { drawUi(); });               // UI after the 3D scene
//
// Meshes come from MeshShapes (procedural primitives), composed with Mesh::append and kept
// in the MeshLibrary. The headless platform draws with the null renderer (same draw list,
// no pixels).
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/FlipBook.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshLibrary.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/MeshShapes.h"
#include "platform/engine/render/Outline.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/RgbaImage.h"
#include "platform/engine/render/ShadowFloor.h"
