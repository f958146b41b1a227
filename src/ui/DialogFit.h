#pragma once
// The fitting rule of every dialog and page: on screens taller than 16:9 portrait the panel
// shrinks uniformly so it keeps its side margins; elsewhere it keeps its designed size.
namespace q3d {

class GameObject;

// r = 1.7777778 / (height / width): 1 on 16:9 portrait, below 1 on taller screens.
float dialogAspectFactor(int screenWidth, int screenHeight);
// The same factor for laying out a level: a landscape screen (wider than 3:4) is laid out as
// a 3:4 tablet, so the shelf and the objects in it never grow past what a tablet shows.
float layoutAspectFactor(int screenWidth, int screenHeight);
// Sets the panel's scale to r on all axes when r < 1, else to its designed size 1. Setting
// (not multiplying) keeps a reused dialog from shrinking a little more at every push.
void fitDialogToScreen(GameObject* panel);

}  // namespace q3d
