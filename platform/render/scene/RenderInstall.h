#pragma once
// Puts rendering into an engine: registers the "Camera" and "MeshRenderer" component classes (once
// per process), adds the RenderSystem to the Services and Render stages and sets it, its
// Materials and its MainCameraProjection as facilities (engine.facility<RenderSystem>(),
// facility<Materials>(), facility<MainCameraProjection>() and the driver's
// facility<ScreenProjection>()), and
// has the content check material files; in driven runs it answers the driver's "screenshot"
// request. Call before content loads. `backendOrNull` draws the
// frames (WindowBackend); nullptr in headless runs. The backend must outlive the engine.
namespace sq {

class Engine;
class RenderBackend;

void installRender(Engine& engine, RenderBackend* backendOrNull);
// The same with the backend the app set as a facility (engine.setFacility<RenderBackend>()), if any.
void installRender(Engine& engine);

} // namespace sq
