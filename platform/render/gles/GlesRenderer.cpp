// The frame is drawn in a fixed set of passes per camera (opaque, blob shadows, blended,
// particles) and one interface pass at the end.
//
// Each camera draws only what can show in its view: an item whose bounding sphere (its mesh's,
// found once when the mesh is uploaded, moved by the model matrix and grown by its largest axis
// scale) lies wholly beyond one of the camera's frustum planes is left out of that camera's pass,
// and so are blob shadows and particles by their centre and size. A mirror's camera thus skips
// the foam in front of the glass, nearer than its near plane, and what lies behind it.
//
// Opaque items are sorted once per frame by a 64-bit key (material, mesh, item); each camera walks
// the sorted keys, keeps those it sees, and each run of equal (material, mesh) among them becomes
// one instanced draw. The model matrices of all draws of a camera go to one instance buffer in a
// single upload, and each batch points the instance attributes at its own slice. Blended items
// the camera sees are sorted by depth along its forward axis, farthest first, and consecutive
// equal pairs are still merged.
// Blob shadows, particles and interface quads are all coloured quads of the sprite programs, built
// on the CPU into one vertex list per pass and drawn in runs of equal texture.
//
// A frame that is not shown (a scene's first, drawn behind the last frame shown) is prepared:
// after each group of draws of each pass, the same state draws a triangle smaller than a pixel
// once per kind of texture that group may sample, so that the driver has the shader variant of
// every texture kind, blending and target a later frame uses; llvmpipe compiles each the first
// time it meets it, and a new scene meets many at once (a mirror's target, its pictures). The
// kinds come from the materials in the library for models, with the white pixel in every mode
// (materials the starts' objects load come later), from every picture for sprites.
//
// Triangles of our meshes wind so that their cross product points outward; in a left-handed world
// that shows clockwise on screen, hence glFrontFace(GL_CW); mirrored models (negative scale) wind
// the other way and get batches of their own.
#include "platform/render/gles/GlesRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/ViewFrustum.h"
#include "platform/render/gles/GlesProgram.h"
#include "platform/render/gles/GlesShaders.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <numbers>

namespace sq {

namespace {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

// A mesh's vertex array: the vertex buffer bound to GL_ARRAY_BUFFER is pointed at, and the four
// columns of the per-instance model matrix (attributes 3 to 6) are switched on, one a draw.
void pointMeshAttributes() {
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        glVertexAttribDivisor(3 + column, 1);
    }
}

struct SpriteVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

struct GpuMesh {
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    BoundingSphere bounds; // in the mesh's own space
};

struct GpuTexture {
    GLuint texture = 0, framebuffer = 0, depthBuffer = 0;
    int width = 0, height = 0;
    uint64_t revision = 0;
    bool renderTarget = false;
    bool mipmaps = false;
};

// What a driver's shader variant depends on in a texture: how it is sampled (mipmaps, a render
// target's clamped edges) and whether its sides are powers of two; 0 to 15.
uint32_t samplingKind(const GpuTexture& texture) {
    const auto powerOfTwo = [](int side) {
        return side > 0 && std::has_single_bit(static_cast<unsigned>(side));
    };
    return (texture.mipmaps ? 1u : 0u) | (texture.renderTarget ? 2u : 0u) |
           (powerOfTwo(texture.width) ? 4u : 0u) | (powerOfTwo(texture.height) ? 8u : 0u);
}
constexpr uint32_t kWhiteKind = 16; // the white pixel, sampled nearest

struct Batch {
    MaterialHandle material;
    MeshHandle mesh;
    bool mirrored = false;
    uint32_t firstInstance = 0;
    uint32_t count = 0;
};

struct SpriteRun {
    GLuint texture = 0;
    bool round = false;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
};

// Shader modes; keep in step with GlesShaders.h.
int modeOf(MaterialKind kind) {
    switch (kind) {
    case MaterialKind::Unlit:
        return 1;
    case MaterialKind::Water:
        return 2;
    case MaterialKind::LiquidMix:
        return 3;
    case MaterialKind::Lit:
    case MaterialKind::Transparent:
        break;
    }
    return 0;
}

// Item keys pack material, mesh, mirroring and item index; the limits keep them from overlapping.
constexpr uint32_t kMaxItems = 1u << 20;
constexpr uint32_t kMaxMeshes = 1u << 19;
constexpr uint32_t kMaxMaterials = 1u << 24;

uint64_t opaqueKey(MaterialHandle material, MeshHandle mesh, bool mirrored, uint32_t item) {
    return (uint64_t{material.index()} << 40) | (uint64_t{mesh.index()} << 21) | (uint64_t{mirrored} << 20) |
           item;
}

// A negative scale turns the mesh inside out: its triangles then wind the other way on screen.
bool isMirrored(const Mat4& model) {
    return glm::determinant(glm::mat3(model)) < 0.0f;
}

// Whether `batches` can take `item` as its next instance.
bool continuesBatch(const std::vector<Batch>& batches, const DrawItem& item, bool mirrored) {
    return !batches.empty() && batches.back().material == item.material && batches.back().mesh == item.mesh &&
           batches.back().mirrored == mirrored;
}

// A float's bits mapped so that unsigned order is numeric order.
uint32_t orderedBits(float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

const Color kShadowColor{0.2f, 0.16f, 0.14f, 1.0f};

// How far water waves move a vertex up or down, per unit of the material's wave strength; keep in
// step with waveHeight() in GlesShaders.h.
constexpr float kWaveReach = 0.06f;

// The preparing draws' triangle, in clip space at the bottom-left corner: far smaller than a pixel
// and clear of every pixel's centre, so it is set up and rasterised but colours nothing.
constexpr float kWarmSize = 1.0e-4f;

// How many draws with moved attributes a vertex array takes before Mesa lays it out anew (its
// NumUpdates passing four): until then each of its draws still has the first layout.
constexpr int kMovesBeforeRelaid = 5;

} // namespace

struct GlesRenderer::State {
    explicit State(RenderAssets& ownerAssets) : assets(ownerAssets) {}

    RenderAssets& assets;
    // The mesh program of each material mode, and where its uniforms are (-1: the mode has none)
    struct MeshProgram {
        GlesProgram program;
        struct {
            GLint viewProjection, wavePhase, waveStrength, color, tint, texture, flipV, lightDirection,
                lightColor, ambient, cameraPosition, time;
        } uniforms{};
    };
    std::array<MeshProgram, gles_shaders::kMeshModes> meshPrograms;
    // The sprite program for pictures [0] and for soft round dots [1]
    struct SpriteProgram {
        GlesProgram program;
        GLint viewProjection = -1, texture = -1;
    };
    std::array<SpriteProgram, 2> spritePrograms;

    std::vector<GpuMesh> meshes;
    std::vector<GpuTexture> textures;
    uint64_t texturesSeen = ~uint64_t{0};
    bool firstFrame = true;       // uploads only the pictures it draws
    bool picturesPending = false; // left by the first frame, uploaded by the next
    GLuint whiteTexture = 0;

    GLuint instanceBuffer = 0;
    size_t instanceCapacity = 0;
    // The preparing draws' mesh: one triangle with the models' vertex layout and an instance, in
    // two vertex arrays. The driver lays a vertex array's attributes out anew once their places
    // have changed a few times (Mesa: more than four), and each layout has its own vertex shader
    // variant: the first array never changes, as a model's before its first draws; the moving one
    // points its instance at the other of two slots at every draw, as drawn models' do, and is
    // moved kMovesBeforeRelaid times at its first use so that its later draws have the new layout.
    GLuint warmArray = 0, warmMovingArray = 0, warmBuffer = 0, warmIndexBuffer = 0, warmInstanceBuffer = 0;
    int warmSlot = 0;
    int warmMoves = 0;
    bool preparing = false;
    struct WarmDraw {
        GLuint texture = 0;
        int mode = 0; // of the mesh program
    };
    std::vector<WarmDraw> warmDraws; // one per mode and sampling kind
    GLuint spriteArray = 0, spriteBuffer = 0, spriteIndexBuffer = 0;
    size_t spriteVertexCapacity = 0, spriteQuadCapacity = 0;

    std::vector<uint64_t> opaqueKeys, blendedKeys;
    std::vector<uint32_t> blendedItems;
    std::vector<BoundingSphere> itemBounds; // per item of the frame, in the world
    std::vector<Mat4> instances;
    std::vector<Batch> opaqueBatches, blendedBatches; // of the camera being drawn
    std::vector<SpriteVertex> spriteVertices;
    std::vector<SpriteRun> spriteRuns;
    std::vector<uint8_t> mipAbove, mipLevel; // the mipmap chain being made

    RenderStats stats;
    int lastWidth = 0, lastHeight = 0;

    const RenderFrame* frame = nullptr;
    TextureHandle currentTarget;
    const Material* boundMaterial = nullptr;
    // The pass's view and light, given to each mode's program the first time the pass uses it
    struct {
        Mat4 viewProjection{1.0f};
        Vec3 lightColor{0.0f};
        Vec3 cameraPosition{0.0f};
    } meshPass;
    uint32_t meshProgramsReady = 0; // one bit per mode
    int boundMode = -1;

    Status build(const ProgramStore& store);
    void syncMeshes();
    void syncTextures();
    void uploadTexture(GpuTexture& gpu, const TextureLibrary::Entry& entry);
    void uploadMipmaps(const RgbaImage& image);
    GLuint textureFor(TextureHandle handle, bool* flipV);

    void sortItems();
    void drawCamera(const CameraPass& pass, int drawableWidth, int drawableHeight);
    void uploadInstances(size_t count);
    void drawBatches(const std::vector<Batch>& batches, const CameraView& camera);
    void useMeshProgram(int mode);
    void applyMaterial(const Material& material);

    void beginSprites();
    void addQuad(const Vec3 corners[4], Vec4 uvRect, Color color, GLuint texture, bool round);
    void drawSprites(const Mat4& viewProjection);
    void drawInterface(int drawableWidth, int drawableHeight);

    void buildWarmMesh();
    enum class WarmSet { OpaqueModels, BlendedModels, Shadows, Sprites };
    void gatherWarmDraws(WarmSet set);
    void warmMeshDraws(WarmSet set);
    void warmSprites(WarmSet set);
};

Status GlesRenderer::State::build(const ProgramStore& store) {
    for (int mode = 0; mode < gles_shaders::kMeshModes; ++mode) {
        const std::string name = "mesh (mode " + std::to_string(mode) + ")";
        GlesProgram& m = meshPrograms[static_cast<size_t>(mode)].program;
        if (Status status = m.build(
                name.c_str(), gles_shaders::withDefine(gles_shaders::kMeshVertex, "MODE", mode).c_str(),
                gles_shaders::withDefine(gles_shaders::kMeshFragment, "MODE", mode).c_str(), store);
            !status.ok()) {
            return status;
        }
        meshPrograms[static_cast<size_t>(mode)].uniforms = {
            m.uniform("uViewProjection"), m.uniform("uWavePhase"),      m.uniform("uWaveStrength"),
            m.uniform("uColor"),          m.uniform("uTint"),           m.uniform("uTexture"),
            m.uniform("uFlipV"),          m.uniform("uLightDirection"), m.uniform("uLightColor"),
            m.uniform("uAmbient"),        m.uniform("uCameraPosition"), m.uniform("uTime")};
    }
    for (int round = 0; round < 2; ++round) {
        SpriteProgram& sprite = spritePrograms[static_cast<size_t>(round)];
        const char* name = round == 1 ? "sprite (round dots)" : "sprite (pictures)";
        if (Status status = sprite.program.build(
                name, gles_shaders::kSpriteVertex,
                gles_shaders::withDefine(gles_shaders::kSpriteFragment, "ROUND", round).c_str(), store);
            !status.ok()) {
            return status;
        }
        sprite.viewProjection = sprite.program.uniform("uViewProjection");
        sprite.texture = sprite.program.uniform("uTexture");
    }

    // A white pixel stands in for "no picture", so every draw samples a texture.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenBuffers(1, &instanceBuffer);
    buildWarmMesh();

    // Sprites: one streamed vertex buffer and a quad index buffer grown on demand.
    glGenVertexArrays(1, &spriteArray);
    glGenBuffers(1, &spriteBuffer);
    glGenBuffers(1, &spriteIndexBuffer);
    glBindVertexArray(spriteArray);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIndexBuffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);

    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        return Status::failure("GL ES setup failed with error " + std::to_string(error) +
                               ": the context must be OpenGL ES 3.0 or newer");
    }
    return Status::success();
}

void GlesRenderer::State::buildWarmMesh() {
    const MeshVertex vertices[3] = {
        {Vec3(-1.0f, -1.0f, 0.0f), Vec3(0.0f, 0.0f, -1.0f), Vec2(0.0f)},
        {Vec3(-1.0f, -1.0f + kWarmSize, 0.0f), Vec3(0.0f, 0.0f, -1.0f), Vec2(0.0f)},
        {Vec3(-1.0f + kWarmSize, -1.0f, 0.0f), Vec3(0.0f, 0.0f, -1.0f), Vec2(0.0f)}};
    const uint32_t indices[3] = {0, 1, 2};
    const Mat4 identities[2] = {Mat4(1.0f), Mat4(1.0f)};
    glGenBuffers(1, &warmBuffer);
    glGenBuffers(1, &warmIndexBuffer);
    glGenBuffers(1, &warmInstanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, warmBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, warmInstanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(identities), identities, GL_STATIC_DRAW);
    for (GLuint* array : {&warmArray, &warmMovingArray}) {
        glGenVertexArrays(1, array);
        glBindVertexArray(*array);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, warmIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, warmBuffer);
        pointMeshAttributes();
        glBindBuffer(GL_ARRAY_BUFFER, warmInstanceBuffer);
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                                  reinterpret_cast<void*>(column * sizeof(Vec4)));
        }
    }
    glBindVertexArray(0);
}

// What the preparing draws of `set` sample, one draw per mode and sampling kind: for models the
// white one in every mode (objects placed by a scene's starts load their materials after its
// first frame was prepared) and the textures their opaque or their blended materials show in the
// materials' modes, for particles and the interface the white one and every picture. Never the
// target being drawn: a camera cannot show its own picture while drawing it.
void GlesRenderer::State::gatherWarmDraws(WarmSet set) {
    warmDraws.clear();
    std::array<uint32_t, gles_shaders::kMeshModes> kindsSeen{};
    const auto add = [&](TextureHandle handle, int mode) {
        const bool known =
            handle.valid() && handle.index() < textures.size() && textures[handle.index()].texture != 0;
        if (known && currentTarget.valid() && handle == currentTarget) {
            return;
        }
        const uint32_t kind = known ? 1u << samplingKind(textures[handle.index()]) : 1u << kWhiteKind;
        uint32_t& seen = kindsSeen[static_cast<size_t>(mode)];
        if ((seen & kind) == 0) {
            seen |= kind;
            warmDraws.push_back({known ? textures[handle.index()].texture : whiteTexture, mode});
        }
    };
    if (set == WarmSet::OpaqueModels || set == WarmSet::BlendedModels) {
        for (int mode = 0; mode < gles_shaders::kMeshModes; ++mode) {
            add({}, mode);
        }
        const MaterialLibrary& materials = assets.materials;
        for (uint32_t index = 0; index < materials.materialCount(); ++index) {
            const Material& material = *materials.get(MaterialHandle::fromIndex(index));
            if (material.blended() == (set == WarmSet::BlendedModels)) {
                add(material.mainTexture(), modeOf(material.kind()));
            }
        }
        return;
    }
    add({}, 0);
    for (uint32_t index = 0; index < textures.size(); ++index) {
        if (!textures[index].renderTarget) {
            add(TextureHandle::fromIndex(index), 0);
        }
    }
}

// Draws of the warm triangle for each mode and texture of `set` in the mesh programs and the state
// now set, from both warm vertex arrays, the triangle given in clip space (an identity
// view-projection).
void GlesRenderer::State::warmMeshDraws(WarmSet set) {
    const Mat4 identity(1.0f);
    glFrontFace(GL_CW);
    glActiveTexture(GL_TEXTURE0);
    gatherWarmDraws(set);
    for (const WarmDraw& draw : warmDraws) {
        const MeshProgram& program = meshPrograms[static_cast<size_t>(draw.mode)];
        glUseProgram(program.program.id());
        glUniformMatrix4fv(program.uniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(identity));
        glUniform1i(program.uniforms.texture, 0);
        glBindTexture(GL_TEXTURE_2D, draw.texture);
        glBindVertexArray(warmArray);
        glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
        // The moving array's first draws are moved until it has its second layout: otherwise
        // the modes drawn first would meet that layout only in a shown frame
        glBindVertexArray(warmMovingArray);
        glBindBuffer(GL_ARRAY_BUFFER, warmInstanceBuffer);
        do {
            warmSlot = 1 - warmSlot;
            for (GLuint column = 0; column < 4; ++column) {
                const size_t offset = static_cast<size_t>(warmSlot) * sizeof(Mat4) + column * sizeof(Vec4);
                glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                                      reinterpret_cast<void*>(offset));
            }
            glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
        } while (++warmMoves <= kMovesBeforeRelaid);
    }
    glBindVertexArray(0);
    // The programs now hold the warm triangle's view: the next models' pass gives them its own
    meshProgramsReady = 0;
    boundMode = -1;
    boundMaterial = nullptr;
}

// Quads of the warm triangle's size in the sprite programs and the state now set: a round dot (blob
// shadows, particles without a picture), and for particles and the interface one picture per
// texture of `set`.
void GlesRenderer::State::warmSprites(WarmSet set) {
    const Vec3 corners[4] = {Vec3(-1.0f, -1.0f, 0.0f), Vec3(-1.0f + kWarmSize, -1.0f, 0.0f),
                             Vec3(-1.0f + kWarmSize, -1.0f + kWarmSize, 0.0f),
                             Vec3(-1.0f, -1.0f + kWarmSize, 0.0f)};
    beginSprites();
    addQuad(corners, Vec4(0, 0, 1, 1), Color{}, whiteTexture, true);
    if (set == WarmSet::Sprites) {
        gatherWarmDraws(set);
        for (const WarmDraw& draw : warmDraws) {
            addQuad(corners, Vec4(0, 0, 1, 1), Color{}, draw.texture, false);
        }
    }
    const RenderStats counted = stats; // the frame's own draws
    drawSprites(Mat4(1.0f));
    stats = counted;
}

// Meshes never change once added, so only the new ones are uploaded.
void GlesRenderer::State::syncMeshes() {
    const MeshLibrary& library = assets.meshes;
    const uint32_t count = std::min(library.meshCount(), kMaxMeshes);
    for (auto index = static_cast<uint32_t>(meshes.size()); index < count; ++index) {
        const MeshData& data = *library.get(MeshHandle::fromIndex(index));
        std::vector<MeshVertex> vertices(data.positions.size());
        for (size_t v = 0; v < vertices.size(); ++v) {
            vertices[v] = {data.positions[v], data.normals[v], data.uvs[v]};
        }
        GpuMesh gpu;
        gpu.indexCount = static_cast<GLsizei>(data.indices.size());
        // The sphere about the middle of the box that holds the mesh, out to its farthest vertex.
        gpu.bounds.centre = 0.5f * (data.boundsMin() + data.boundsMax());
        for (const Vec3& position : data.positions) {
            gpu.bounds.radius = std::max(gpu.bounds.radius, glm::length(position - gpu.bounds.centre));
        }
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        // The model matrix comes per instance; each batch points those columns at its slice.
        pointMeshAttributes();
        glBindVertexArray(0);
        meshes.push_back(gpu);
    }
}

// The smaller levels, each the 2 x 2 average of the one above, made here: the driver's own
// glGenerateMipmap draws every level with a shader it first compiles, which costs a software
// renderer hundreds of milliseconds.
void GlesRenderer::State::uploadMipmaps(const RgbaImage& image) {
    mipAbove = image.pixels;
    int width = image.width, height = image.height;
    for (int level = 1; width > 1 || height > 1; ++level) {
        const int w = std::max(1, width / 2), h = std::max(1, height / 2);
        mipLevel.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        for (int y = 0; y < h; ++y) {
            const uint8_t* top =
                mipAbove.data() + static_cast<size_t>(std::min(2 * y, height - 1)) * width * 4;
            const uint8_t* bottom =
                mipAbove.data() + static_cast<size_t>(std::min(2 * y + 1, height - 1)) * width * 4;
            uint8_t* out = mipLevel.data() + static_cast<size_t>(y) * w * 4;
            for (int x = 0; x < w; ++x) {
                const int left = std::min(2 * x, width - 1) * 4, right = std::min(2 * x + 1, width - 1) * 4;
                for (int c = 0; c < 4; ++c) {
                    out[x * 4 + c] = static_cast<uint8_t>(
                        (top[left + c] + top[right + c] + bottom[left + c] + bottom[right + c] + 2) / 4);
                }
            }
        }
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, mipLevel.data());
        mipAbove.swap(mipLevel);
        width = w;
        height = h;
    }
}

void GlesRenderer::State::uploadTexture(GpuTexture& gpu, const TextureLibrary::Entry& entry) {
    if (gpu.texture == 0) {
        glGenTextures(1, &gpu.texture);
    }
    gpu.width = entry.width;
    gpu.height = entry.height;
    gpu.revision = entry.revision;
    gpu.renderTarget = entry.renderTarget;
    gpu.mipmaps = entry.mipmaps && !entry.renderTarget;
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!entry.renderTarget) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, entry.width, entry.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     entry.image.pixels.data());
        if (entry.mipmaps) {
            uploadMipmaps(entry.image);
        } else {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        entry.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        return;
    }
    // A render target: colour texture plus depth, bound together in a framebuffer.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, entry.width, entry.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &gpu.depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, gpu.depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, entry.width, entry.height);
    glGenFramebuffers(1, &gpu.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        logLine("render target " + std::to_string(entry.width) + "x" + std::to_string(entry.height) +
                " is not usable on this GPU; its camera is skipped: try a smaller size");
        glDeleteFramebuffers(1, &gpu.framebuffer);
        gpu.framebuffer = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Any change to the library moves its count; then only textures with a newer revision upload.
// The run's first frame makes only its render targets here and each picture when it draws it
// (textureFor): the rest (pictures of later steps, popups) wait for the next frame.
void GlesRenderer::State::syncTextures() {
    const TextureLibrary& library = assets.textures;
    if (library.changeCount() == texturesSeen && !picturesPending) {
        return;
    }
    texturesSeen = library.changeCount();
    picturesPending = false;
    textures.resize(library.textureCount());
    for (uint32_t index = 0; index < library.textureCount(); ++index) {
        const TextureLibrary::Entry& entry = *library.get(TextureHandle::fromIndex(index));
        if (textures[index].revision == entry.revision) {
            continue;
        }
        if (firstFrame && !entry.renderTarget) {
            picturesPending = true;
        } else {
            uploadTexture(textures[index], entry);
        }
    }
}

GLuint GlesRenderer::State::textureFor(TextureHandle handle, bool* flipV) {
    *flipV = false;
    if (!handle.valid() || handle.index() >= textures.size()) {
        return whiteTexture;
    }
    GpuTexture& gpu = textures[handle.index()];
    if (picturesPending) {
        const TextureLibrary::Entry& entry = *assets.textures.get(handle);
        if (gpu.revision != entry.revision) {
            uploadTexture(gpu, entry);
        }
    }
    if (gpu.texture == 0) {
        return whiteTexture;
    }
    // A render target's row 0 is its bottom; pictures start at the top.
    *flipV = gpu.renderTarget;
    return gpu.texture;
}

// Splits valid items into opaque (sorted once per frame) and blended ones, and finds where in the
// world each one's bounds are.
void GlesRenderer::State::sortItems() {
    opaqueKeys.clear();
    blendedItems.clear();
    const auto itemCount = static_cast<uint32_t>(std::min<size_t>(frame->items.size(), kMaxItems));
    stats.skippedItems += static_cast<int>(frame->items.size() - itemCount);
    itemBounds.resize(itemCount);
    for (uint32_t i = 0; i < itemCount; ++i) {
        const DrawItem& item = frame->items[i];
        const Material* material = assets.materials.get(item.material);
        if (material == nullptr || !item.mesh.valid() || item.mesh.index() >= meshes.size() ||
            item.material.index() >= kMaxMaterials) {
            ++stats.skippedItems;
            continue;
        }
        BoundingSphere& bounds = itemBounds[i];
        bounds = transformed(meshes[item.mesh.index()].bounds, item.model);
        if (material->kind() == MaterialKind::Water) {
            bounds.radius += kWaveReach * std::abs(material->gradientNoise());
        }
        if (material->blended()) {
            blendedItems.push_back(i);
        } else {
            opaqueKeys.push_back(opaqueKey(item.material, item.mesh, isMirrored(item.model), i));
        }
    }
    std::sort(opaqueKeys.begin(), opaqueKeys.end());
    instances.resize(opaqueKeys.size() + blendedItems.size()); // room for a camera that sees all
}

void GlesRenderer::State::uploadInstances(size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    if (count > instanceCapacity) {
        instanceCapacity = std::max(count, instanceCapacity * 2);
    }
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(Mat4)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(Mat4)), instances.data());
}

// Makes mode `mode`'s program current, giving it the pass's view and light when it is the first
// time this pass uses it.
void GlesRenderer::State::useMeshProgram(int mode) {
    if (mode == boundMode) {
        return;
    }
    boundMode = mode;
    const MeshProgram& program = meshPrograms[static_cast<size_t>(mode)];
    glUseProgram(program.program.id());
    const uint32_t bit = 1u << mode;
    if ((meshProgramsReady & bit) != 0) {
        return;
    }
    meshProgramsReady |= bit;
    const auto& u = program.uniforms;
    const DirectionalLight& light = frame->light;
    const Vec3& lightColor = meshPass.lightColor;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(meshPass.viewProjection));
    glUniform3fv(u.lightDirection, 1, glm::value_ptr(light.direction));
    glUniform3f(u.lightColor, lightColor.x, lightColor.y, lightColor.z);
    glUniform3f(u.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(meshPass.cameraPosition));
    glUniform1f(u.time, frame->time);
    glUniform1i(u.texture, 0);
}

void GlesRenderer::State::applyMaterial(const Material& material) {
    if (boundMaterial == &material) {
        return;
    }
    boundMaterial = &material;
    const int mode = modeOf(material.kind());
    useMeshProgram(mode);
    const auto& u = meshPrograms[static_cast<size_t>(mode)].uniforms;
    const Color color = material.baseColor();
    const Color tint = material.liquidTint();
    bool flipV = false;
    const GLuint texture = textureFor(material.mainTexture(), &flipV);
    glUniform4f(u.color, color.r, color.g, color.b, color.a);
    glUniform4f(u.tint, tint.r, tint.g, tint.b, tint.a);
    glUniform1i(u.flipV, flipV ? 1 : 0);
    glUniform1f(u.wavePhase, frame->time * material.waveSpeed());
    glUniform1f(u.waveStrength, material.gradientNoise());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GlesRenderer::State::drawBatches(const std::vector<Batch>& batches, const CameraView& camera) {
    const DirectionalLight& light = frame->light;
    meshPass.viewProjection = camera.viewProjection();
    meshPass.lightColor = Vec3(light.color.r, light.color.g, light.color.b) * light.intensity;
    meshPass.cameraPosition = camera.position;
    meshProgramsReady = 0;
    boundMode = -1;
    boundMaterial = nullptr;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (const Batch& batch : batches) {
        const Material& material = *assets.materials.get(batch.material);
        // A camera cannot show its own picture while drawing it.
        if (currentTarget.valid() && material.mainTexture() == currentTarget) {
            continue;
        }
        applyMaterial(material);
        glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
        const GpuMesh& gpu = meshes[batch.mesh.index()];
        glBindVertexArray(gpu.vertexArray);
        for (GLuint column = 0; column < 4; ++column) {
            const size_t offset = batch.firstInstance * sizeof(Mat4) + column * sizeof(Vec4);
            glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                                  reinterpret_cast<void*>(offset));
        }
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        ++stats.drawCalls;
        ++stats.batches;
        stats.triangles += gpu.indexCount / 3 * static_cast<int>(batch.count);
    }
    glBindVertexArray(0);
}

void GlesRenderer::State::beginSprites() {
    spriteVertices.clear();
    spriteRuns.clear();
}

void GlesRenderer::State::addQuad(const Vec3 corners[4], Vec4 uvRect, Color color, GLuint texture,
                                  bool round) {
    // Corners run bottom-left, bottom-right, top-right, top-left; v0 is the picture's top.
    const Vec2 uvs[4] = {
        {uvRect.x, uvRect.w}, {uvRect.z, uvRect.w}, {uvRect.z, uvRect.y}, {uvRect.x, uvRect.y}};
    for (int c = 0; c < 4; ++c) {
        spriteVertices.push_back({corners[c], uvs[c], color});
    }
    if (spriteRuns.empty() || spriteRuns.back().texture != texture || spriteRuns.back().round != round) {
        const auto firstQuad = static_cast<uint32_t>(spriteVertices.size() / 4 - 1);
        spriteRuns.push_back({texture, round, firstQuad, 0});
    }
    ++spriteRuns.back().quadCount;
}

void GlesRenderer::State::drawSprites(const Mat4& viewProjection) {
    if (spriteVertices.empty()) {
        return;
    }
    const size_t quadCount = spriteVertices.size() / 4;
    glBindVertexArray(spriteArray);
    // Grow the shared quad index list only when a frame has more quads than any before it.
    if (quadCount > spriteQuadCapacity) {
        spriteQuadCapacity = std::max({quadCount, spriteQuadCapacity * 2, size_t{1024}});
        std::vector<uint32_t> indices(spriteQuadCapacity * 6);
        for (uint32_t q = 0; q < spriteQuadCapacity; ++q) {
            const uint32_t v = q * 4;
            const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
            std::memcpy(&indices[q * 6], quad, sizeof(quad));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer);
    spriteVertexCapacity = std::max(spriteVertexCapacity, spriteVertices.size());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteVertexCapacity * sizeof(SpriteVertex)),
                 nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(spriteVertices.size() * sizeof(SpriteVertex)),
                    spriteVertices.data());

    // Each program gets the pass's view the first time a run of its kind is drawn
    glActiveTexture(GL_TEXTURE0);
    int boundSprite = -1;
    uint32_t spriteProgramsReady = 0; // one bit per kind
    for (const SpriteRun& run : spriteRuns) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        if (const int kind = run.round ? 1 : 0; kind != boundSprite) {
            const SpriteProgram& sprite = spritePrograms[static_cast<size_t>(kind)];
            glUseProgram(sprite.program.id());
            boundSprite = kind;
            if (const uint32_t bit = 1u << kind; (spriteProgramsReady & bit) == 0) {
                spriteProgramsReady |= bit;
                glUniformMatrix4fv(sprite.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
                glUniform1i(sprite.texture, 0);
            }
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t{run.firstQuad} * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(run.quadCount * 2);
    }
    glBindVertexArray(0);
}

void GlesRenderer::State::drawCamera(const CameraPass& pass, int drawableWidth, int drawableHeight) {
    // Where this camera draws: the screen or its render target.
    GLuint framebuffer = 0;
    int targetWidth = drawableWidth, targetHeight = drawableHeight;
    if (pass.target.valid()) {
        if (pass.target.index() >= textures.size() || textures[pass.target.index()].framebuffer == 0) {
            return;
        }
        const GpuTexture& target = textures[pass.target.index()];
        framebuffer = target.framebuffer;
        targetWidth = target.width;
        targetHeight = target.height;
    }
    currentTarget = pass.target;
    ++stats.cameras;

    CameraView camera = pass.camera;
    if (camera.viewport.width <= 0.0f || camera.viewport.height <= 0.0f) {
        camera.viewport = {0.0f, 0.0f, static_cast<float>(targetWidth), static_cast<float>(targetHeight)};
    }
    const CameraView::Viewport& viewport = camera.viewport;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
               static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
    glScissor(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
              static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
    glEnable(GL_SCISSOR_TEST);
    if (pass.clear) {
        glDepthMask(GL_TRUE);
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Only what can show in this camera's view is drawn: items by their bounds, shadows and
    // particles by their centre and size.
    const Mat4 viewProjection = camera.viewProjection();
    const ViewFrustum frustum(viewProjection);

    // The opaque items it sees, in the frame's order of keys, make its batches.
    opaqueBatches.clear();
    uint32_t instanceCount = 0;
    for (const uint64_t key : opaqueKeys) {
        const auto i = static_cast<uint32_t>(key & (kMaxItems - 1));
        if (!frustum.touches(itemBounds[i])) {
            continue;
        }
        const DrawItem& item = frame->items[i];
        const bool mirrored = (key & kMaxItems) != 0;
        instances[instanceCount] = item.model;
        if (!continuesBatch(opaqueBatches, item, mirrored)) {
            opaqueBatches.push_back({item.material, item.mesh, mirrored, instanceCount, 0});
        }
        ++opaqueBatches.back().count;
        ++instanceCount;
    }
    // Blended items it sees, farthest first, after the opaque instances.
    const Vec3 forward = camera.forward();
    blendedKeys.clear();
    for (const uint32_t i : blendedItems) {
        if (frustum.touches(itemBounds[i])) {
            const float depth = glm::dot(Vec3(frame->items[i].model[3]) - camera.position, forward);
            blendedKeys.push_back((uint64_t{~orderedBits(depth)} << 32) | i);
        }
    }
    std::sort(blendedKeys.begin(), blendedKeys.end());
    blendedBatches.clear();
    for (const uint64_t key : blendedKeys) {
        const DrawItem& item = frame->items[key & 0xffffffffu];
        const bool mirrored = isMirrored(item.model);
        instances[instanceCount] = item.model;
        if (!continuesBatch(blendedBatches, item, mirrored)) {
            blendedBatches.push_back({item.material, item.mesh, mirrored, instanceCount, 0});
        }
        ++blendedBatches.back().count;
        ++instanceCount;
    }
    if (instanceCount > 0) {
        uploadInstances(instanceCount);
    }

    // Opaque.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    drawBatches(opaqueBatches, camera);
    if (preparing) {
        warmMeshDraws(WarmSet::OpaqueModels);
    }

    // Blob shadows: lying just above the floor, depth-tested, not written.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    beginSprites();
    for (const BlobShadow& shadow : frame->shadows) {
        const Vec3 p = shadow.position + Vec3(0.0f, 0.004f, 0.0f);
        const float r = shadow.radius;
        if (!frustum.touches({p, std::abs(r) * std::numbers::sqrt2_v<float>})) {
            continue;
        }
        const Vec3 corners[4] = {p + Vec3(-r, 0, -r), p + Vec3(r, 0, -r), p + Vec3(r, 0, r),
                                 p + Vec3(-r, 0, r)};
        Color color = kShadowColor;
        color.a = shadow.opacity;
        addQuad(corners, Vec4(0, 0, 1, 1), color, whiteTexture, true);
    }
    drawSprites(viewProjection);
    if (preparing) {
        warmSprites(WarmSet::Shadows);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);

    // Blended surfaces, back to front.
    glEnable(GL_CULL_FACE);
    drawBatches(blendedBatches, camera);
    if (preparing) {
        warmMeshDraws(WarmSet::BlendedModels);
    }

    // Particles, facing the camera.
    glDisable(GL_CULL_FACE);
    beginSprites();
    const Vec3 right = camera.right(), up = camera.up();
    for (const ParticleSprite& particle : frame->particles) {
        const float halfDiagonal =
            0.5f * std::abs(particle.size) * std::hypot(particle.widthScale, particle.heightScale);
        if (!frustum.touches({particle.position, halfDiagonal})) {
            continue;
        }
        // The sprite's own axes in the view plane, turned by its rotation (paper pieces spin)
        const float turn = glm::radians(particle.rotationDegrees);
        const Vec3 across = right * std::cos(turn) + up * std::sin(turn);
        const Vec3 along = up * std::cos(turn) - right * std::sin(turn);
        const Vec3 r = across * (0.5f * particle.size * particle.widthScale);
        const Vec3 u = along * (0.5f * particle.size * particle.heightScale);
        const Vec3 p = particle.position;
        const Vec3 corners[4] = {p - r - u, p + r - u, p + r + u, p - r + u};
        bool flipV = false;
        const GLuint texture = textureFor(particle.texture, &flipV);
        const Vec4 uvRect = flipV ? Vec4(0, 1, 1, 0) : Vec4(0, 0, 1, 1);
        addQuad(corners, uvRect, particle.color, texture, particle.round && texture == whiteTexture);
    }
    drawSprites(viewProjection);
    if (preparing) {
        warmSprites(WarmSet::Sprites);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    currentTarget = {};
}

void GlesRenderer::State::drawInterface(int drawableWidth, int drawableHeight) {
    if (frame->interfaceQuads.empty() && !preparing) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    beginSprites();
    for (const InterfaceQuad& quad : frame->interfaceQuads) {
        const float angle = glm::radians(quad.rotationDegrees);
        const Vec2 axisX = Vec2(std::cos(angle), std::sin(angle)) * (0.5f * quad.size.x);
        const Vec2 axisY = Vec2(-std::sin(angle), std::cos(angle)) * (0.5f * quad.size.y);
        const Vec2 c = quad.center;
        const Vec3 corners[4] = {Vec3(c - axisX - axisY, 0), Vec3(c + axisX - axisY, 0),
                                 Vec3(c + axisX + axisY, 0), Vec3(c - axisX + axisY, 0)};
        bool flipV = false;
        const GLuint texture = textureFor(quad.texture, &flipV);
        const Vec4 uvRect =
            flipV ? Vec4(quad.uvRect.x, 1.0f - quad.uvRect.y, quad.uvRect.z, 1.0f - quad.uvRect.w)
                  : quad.uvRect;
        addQuad(corners, uvRect, quad.color, texture, false);
    }
    const Mat4 pixels = glm::ortho(0.0f, static_cast<float>(drawableWidth), 0.0f,
                                   static_cast<float>(drawableHeight), -1.0f, 1.0f);
    drawSprites(pixels);
    if (preparing) {
        warmSprites(WarmSet::Sprites);
    }
    glEnable(GL_DEPTH_TEST);
}

Status GlesRenderer::create(RenderAssets& assets, std::unique_ptr<GlesRenderer>* renderer,
                            const ProgramStore& store) {
    if (glGetString(GL_VERSION) == nullptr) {
        return Status::failure(
            "no GL ES context is current: open the window (SdlWindow) before the renderer");
    }
    auto state = std::make_unique<State>(assets);
    if (Status status = state->build(store); !status.ok()) {
        return status;
    }
    renderer->reset(new GlesRenderer(std::move(state)));
    return Status::success();
}

GlesRenderer::GlesRenderer(std::unique_ptr<State> state) : state_(std::move(state)) {}

GlesRenderer::~GlesRenderer() {
    State& s = *state_;
    for (const GpuMesh& gpu : s.meshes) {
        glDeleteVertexArrays(1, &gpu.vertexArray);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
    for (const GpuTexture& gpu : s.textures) {
        glDeleteTextures(1, &gpu.texture);
        glDeleteFramebuffers(1, &gpu.framebuffer);
        glDeleteRenderbuffers(1, &gpu.depthBuffer);
    }
    glDeleteTextures(1, &s.whiteTexture);
    glDeleteBuffers(1, &s.instanceBuffer);
    glDeleteVertexArrays(1, &s.warmArray);
    glDeleteVertexArrays(1, &s.warmMovingArray);
    glDeleteBuffers(1, &s.warmBuffer);
    glDeleteBuffers(1, &s.warmIndexBuffer);
    glDeleteBuffers(1, &s.warmInstanceBuffer);
    glDeleteVertexArrays(1, &s.spriteArray);
    glDeleteBuffers(1, &s.spriteBuffer);
    glDeleteBuffers(1, &s.spriteIndexBuffer);
}

void GlesRenderer::render(const RenderFrame& frame, int drawableWidth, int drawableHeight) {
    State& s = *state_;
    s.stats = {};
    s.frame = &frame;
    s.lastWidth = drawableWidth;
    s.lastHeight = drawableHeight;
    s.syncMeshes();
    s.syncTextures();
    s.sortItems();
    // Cameras that draw into a texture go first, so the others can show it this frame.
    bool screenDrawn = false;
    for (const bool toTexture : {true, false}) {
        for (const CameraPass& pass : frame.cameras) {
            if (pass.target.valid() == toTexture) {
                s.drawCamera(pass, drawableWidth, drawableHeight);
                screenDrawn = screenDrawn || !toTexture;
            }
        }
    }
    // Without a camera on the screen, the interface still gets a clean background.
    if (!screenDrawn) {
        const Color background = CameraPass{}.clearColor;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, drawableWidth, drawableHeight);
        glDepthMask(GL_TRUE);
        glClearColor(background.r, background.g, background.b, background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    s.drawInterface(drawableWidth, drawableHeight);
    s.frame = nullptr;
    s.firstFrame = false;
}

bool GlesRenderer::picturesPending() const {
    return state_->picturesPending;
}

void GlesRenderer::prepare(const RenderFrame& frame, int drawableWidth, int drawableHeight) {
    state_->preparing = true;
    render(frame, drawableWidth, drawableHeight);
    state_->preparing = false;
}

const RenderStats& GlesRenderer::stats() const {
    return state_->stats;
}

void GlesRenderer::finish() const {
    glFinish();
}

Status GlesRenderer::readPixels(RgbaImage* image) const {
    const int width = state_->lastWidth, height = state_->lastHeight;
    if (width <= 0 || height <= 0) {
        return Status::failure("no frame to read: call render() before readPixels()");
    }
    image->width = width;
    image->height = height;
    image->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image->pixels.data());
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        return Status::failure("reading the frame back failed with GL error " + std::to_string(error));
    }
    // GL gives the bottom row first; pictures start at the top.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(rowBytes);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = image->pixels.data() + static_cast<size_t>(y) * rowBytes;
        uint8_t* bottom = image->pixels.data() + static_cast<size_t>(height - 1 - y) * rowBytes;
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    return Status::success();
}

std::string GlesRenderer::contextDescription() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version != nullptr ? version : "no context") + " | " +
           (renderer != nullptr ? renderer : "unknown renderer");
}

} // namespace sq
