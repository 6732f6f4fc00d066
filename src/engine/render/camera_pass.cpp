/*
 * Draws one camera's view into the bound target: background first, then the visible parts of the
 * scene's renderers in sorted order. DrawCameraView fills one View with what all draws share,
 * AddItems turns each renderer into an item per submesh, and Draw picks the shader variant from
 * the View and the mesh before it sets uniforms. The shared uniforms are set again for each item
 * because OpenGL keeps uniform values per program, and items can use different ones.
 */
#include "engine/render/camera_pass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <tuple>

#include "core/clock.h"
#include "core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gpu_mesh.h"
#include "engine/render/render_scene.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace Mirrorling {
namespace {

constexpr std::size_t kMostLights = 4;
constexpr int kLastOpaqueQueue = 2500;

/// The uniforms that all draws of one camera share.
struct View {
    Mat4 viewProjection;
    Vec3 position;
    AmbientProbe ambient;
    // Runs parallel to lightColors. For a point light, xyz is its position and w is 1 / range²;
    // for other lights, xyz is their reversed forward axis and w is 0.
    std::vector<Vec4> lightVectors;
    std::vector<Vec3> lightColors;
    DrawVariant variant;
};

struct DrawItem {
    // Compared from left to right: render queue, signed distance, then the index at which the item
    // was added. The index settles ties, so equal items keep their order although the sort is not
    // stable.
    std::tuple<int, float, std::size_t> order;
    Renderer::Geometry geometry;
    SubMesh part;
    const Material* material;
};

void AddLights(const Camera& camera, View& view) {
    // A copy, because the filtering, sorting and trimming below must not change the scene's own
    // list.
    std::vector<Light*> lights = RenderScene::Current().lights;
    std::erase_if(lights, [&](const Light* light) { return !camera.Sees(light->GetObject().Layer()); });
    // Brightest first, so that the trimming drops the weakest lights.
    std::ranges::sort(lights, std::greater(), &Light::intensity);
    lights.resize(std::min(lights.size(), kMostLights));

    for (const Light* light : lights) {
        const Transform& place = light->GetTransform();
        const bool isPoint = light->kind == Light::Kind::Point;
        // A range of 10 gives a w of 0.01. The lower bound keeps a range of 0 from dividing by
        // zero.
        view.lightVectors.push_back(isPoint ? Vec4(place.Position(), 1 / std::max(light->range * light->range, 1e-6f))
                                            : Vec4(place.Rotation() * -kForward, 0));
        view.lightColors.push_back(light->Radiance());
        view.variant.pointLights |= isPoint;
    }
    view.variant.lightCount = lights.size();
}

// Each bit stands for one clip plane, and the AND over the corners keeps a bit only if all eight
// lie beyond that plane. Four corners off the left (1) and four off the right (2) leave 0, so a
// box that spans the view is drawn. The test errs towards drawing: a box outside the view but
// beyond no single plane is kept. The far plane is not tested.
bool IsOutOfView(const Bounds& bounds, const Mat4& toClip) {
    unsigned sidesBeyond = ~0u;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the corner's number choose between min and max on each axis: corner 5 takes
        // max x, min y and max z.
        const Vec4 p =
            toClip * Vec4(glm::mix(bounds.min, bounds.max, glm::bvec3(corner & 1, corner & 2, corner & 4)), 1);
        sidesBeyond &= (p.x < -p.w) | (p.x > p.w) << 1 | (p.y < -p.w) << 2 | (p.y > p.w) << 3 | (p.z < -p.w) << 4;
    }
    return sidesBeyond != 0;
}

void AddItems(Renderer& renderer, const View& view, std::vector<DrawItem>& items) {
    const Renderer::Geometry geometry = renderer.Prepare();
    if (!geometry.buffers) return;
    const MeshData& data = geometry.mesh->Data();
    const Bounds bounds = geometry.mesh->GetBounds();
    // Bones and blend shapes can move vertices out of the mesh's bounds, so only rigid meshes are
    // culled by them.
    const bool isRigid = !geometry.bones && data.blendShapes.empty();
    if (isRigid && IsOutOfView(bounds, view.viewProjection * geometry.localToWorld)) return;

    const float distance = glm::distance(view.position, Vec3(geometry.localToWorld * Vec4(bounds.Center(), 1)));
    // NaN has no place in an ordering and would break the sort's precondition.
    if (std::isnan(distance)) return;
    const auto& materials = renderer.SharedMaterials();
    // A mesh without submeshes counts as one part that spans all its triangles.
    for (std::size_t i = 0; i < std::max<std::size_t>(1, data.subMeshes.size()) && !materials.empty(); ++i) {
        // The last material serves the remaining submeshes: three submeshes with two materials use
        // 0, 1 and 1.
        const Material* material = materials[std::min(i, materials.size() - 1)];
        if (!material || !material->GetShader()) continue;
        const int queue = material->RenderQueue();
        const SubMesh whole{0, static_cast<std::uint32_t>(data.triangles.size())};
        // Up to the last opaque queue, near items come first, so the depth test can reject what
        // they hide. Later queues go from far to near for blending: distances 2 and 8 become -2
        // and -8, and the farther item sorts first.
        items.push_back({{queue, queue <= kLastOpaqueQueue ? distance : -distance, items.size()},
                         geometry,
                         data.subMeshes.empty() ? whole : data.subMeshes[i],
                         material});
    }
}

void SetViewUniforms(const GpuProgram& program, const View& view) {
    glUniformMatrix4fv(program.Location("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(program.Location("uCameraPosition"), 1, glm::value_ptr(view.position));
    glUniform1f(program.Location("uTime"), Clock::Now());
    const Vec3 ambient[] = {view.ambient.constant, view.ambient.x, view.ambient.y, view.ambient.z};
    glUniform3fv(program.Location("uAmbient"), std::size(ambient), glm::value_ptr(ambient[0]));
    // Without lights there is no element 0 to point at.
    if (view.lightColors.empty()) return;
    glUniform4fv(program.Location("uLightVectors"), view.lightVectors.size(), glm::value_ptr(view.lightVectors[0]));
    glUniform3fv(program.Location("uLightColors"), view.lightColors.size(), glm::value_ptr(view.lightColors[0]));
}

void Draw(const DrawItem& item, const View& view) {
    const Renderer::Geometry& geometry = item.geometry;
    DrawVariant variant = view.variant;
    variant.skinned = geometry.bones != 0;
    variant.hasUv2 = !geometry.mesh->Data().uv2.empty();
    variant.hasColors = !geometry.mesh->Data().colors.empty();
    variant.hasTangents = !geometry.mesh->Data().tangents.empty();
    const GpuProgram& program = item.material->Bind(variant);
    SetViewUniforms(program, view);

    const Mat3 linearPart(geometry.localToWorld);
    // A skinned draw gets its bone buffer in place of the model and normal matrices.
    if (variant.skinned) {
        glBindBufferBase(GL_UNIFORM_BUFFER, GpuProgram::kBonesBinding, geometry.bones);
    } else {
        // The inverse transpose keeps normals perpendicular to the surface under uneven scale.
        const Mat3 normalMatrix = glm::transpose(glm::inverse(linearPart));
        glUniformMatrix4fv(program.Location("uModel"), 1, GL_FALSE, glm::value_ptr(geometry.localToWorld));
        glUniformMatrix3fv(program.Location("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    }
    // A negative determinant means that the transform mirrors the mesh, which reverses its
    // winding. Without the switch, culling would remove the wrong side.
    glFrontFace(glm::determinant(linearPart) < 0 ? GL_CCW : GL_CW);
    geometry.buffers->Draw(item.part);
}

}  // namespace

void DrawCameraView(const Camera& camera, glm::ivec2 targetSize) {
    // glClear obeys the depth mask, so a material that turned depth writing off would otherwise
    // leave the old depth in place.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (camera.backdrop) {
        FillTarget(*camera.backdrop, targetSize);
    } else if (camera.clearsColor) {
        ClearTarget(camera.backgroundColor);
    }

    const RenderScene& scene = RenderScene::Current();
    // The aspect follows targetSize and not the camera's own target, so a view drawn at another
    // size is not stretched.
    View view{
        .viewProjection =
            camera.ProjectionMatrix(static_cast<float>(targetSize.x) / targetSize.y) * camera.ViewMatrix(),
        .position = camera.GetTransform().Position(),
        .ambient = camera.ambient.value_or(scene.ambient).Evaluate(),
    };
    AddLights(camera, view);

    std::vector<DrawItem> items;
    for (Renderer* renderer : scene.renderers) {
        if (camera.Sees(renderer->GetObject().Layer())) AddItems(*renderer, view, items);
    }
    std::ranges::sort(items, {}, &DrawItem::order);
    for (const DrawItem& item : items) Log::Guard([&] { Draw(item, view); });

    // Depth testing or culling left on by the last item would carry over into whatever is drawn
    // next.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

void FillTarget(const Material& material, glm::ivec2 targetSize) {
    const GpuProgram& program = material.Bind();
    glUniform2f(program.Location("uTargetSize"), targetSize.x, targetSize.y);
    glUniform1f(program.Location("uTime"), Clock::Now());
    // No vertex data is bound, so the shader has to make the three corners itself.
    glBindVertexArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void ClearTarget(Color color) {
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace Mirrorling
