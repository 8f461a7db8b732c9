#pragma once
// Puts the interface into an engine: registers the component classes (Canvas, UIRect, Image,
// Panel, Label, Button), adds the UISystem to the Render stage and sets it as the facility, and
// has the content check every picture file with the picture reader. Install after rendering, so
// that the interface joins the RenderSystem as a contributor and uploads pictures to its textures,
// and answers the driver's screen points for its elements (through MainCameraProjection).
namespace sq {

class Engine;

void installUi(Engine& engine);
// The component classes alone (the app registers classes before any content loads); safe to call
// more than once.
void registerUiComponents();

} // namespace sq
