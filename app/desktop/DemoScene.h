#pragma once
// A dark corridor built in code (--scene-demo): walls, boxes, a flickering lamp, a highlighted
// sprite and the player's flashlight. Shows the renderer without scene files and gives the
// benchmark a fixed load.
namespace vl {

class World;

// Creates the corridor's objects in the world (as a scene, with life-cycle steps).
void BuildDemoScene(World& world);

}  // namespace vl
