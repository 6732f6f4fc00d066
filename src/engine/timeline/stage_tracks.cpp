/*
 * Drives cameras, lights and materials from a timeline's playhead. For each track, TargetOn picks
 * what it acts on from a bound object, and Evaluate sets that target's state from the beat alone,
 * without memory of earlier frames, so a loop or a jump needs no special care.
 */
#include "engine/timeline/stage_tracks.h"

#include <algorithm>
#include <cmath>

#include "core/maths_coding.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/timeline/virtual_camera.h"

namespace Mirrorling {
namespace {

/// How much of a shot's move is eased. The rest is even, so that the camera is never still at a cut.
constexpr float kEasedShare = 0.5f;
const PropertyId kBeat("_Beat");

}  // namespace

MIRRORLING_REGISTER(ShotTrack);
MIRRORLING_REGISTER(LightTrack);
MIRRORLING_REGISTER(BeatTrack);

void ShotTrack::Shot::Describe(Type<Shot>& type) {
    type.Field("start", &Shot::start).Field("end", &Shot::end).Field("from", &Shot::from).Field("to", &Shot::to);
    type.Field("fieldOfView", &Shot::fieldOfView);
}

void ShotTrack::Describe(Type<ShotTrack>& type) {
    type.Field("shots", &ShotTrack::shots);
}

Object* ShotTrack::TargetOn(SceneObject& object) const {
    return object.GetComponent<VirtualCamera>();
}

void ShotTrack::Evaluate(Object& target, Playhead playhead) const {
    auto* view = dynamic_cast<VirtualCamera*>(&target);
    if (!view) return;
    // The end is exclusive: with shots 0 to 4 and 4 to 8, beat 4 belongs to the second. It also
    // means that a shot found here has end above start, so the division below cannot be by zero.
    // Where shots overlap, the first in the list wins.
    const auto shot =
        std::ranges::find_if(shots, [&](const Shot& s) { return s.start <= playhead.beat && playhead.beat < s.end; });
    // This comes before the early return so that the camera is switched off in the gaps between
    // shots.
    view->SetLive(shot != shots.end());
    if (shot == shots.end()) return;

    const float even = (playhead.beat - shot->start) / (shot->end - shot->start);
    // Averages even and eased progress. A quarter of the way in, smoothstep gives about 0.156, so
    // the camera has covered about 0.203 of its move.
    const Vec3 place = Lerp(shot->from, shot->to, Lerp(even, glm::smoothstep(0.0f, 1.0f, even), kEasedShare));
    view->GetTransform().SetLocalPosition(AngleAxis(place.x, kUp) * Vec3(0, place.y, place.z));
    view->fieldOfView = shot->fieldOfView;
}

void ShotTrack::Release(Object& target) const {
    if (auto* view = dynamic_cast<VirtualCamera*>(&target)) view->SetLive(false);
}

void LightTrack::Describe(Type<LightTrack>& type) {
    type.Field("colors", &LightTrack::colors).Field("every", &LightTrack::every);
}

Object* LightTrack::TargetOn(SceneObject& object) const {
    return object.GetComponent<Light>();
}

// The light keeps the last colour it was given when the director lets go, as this track does not
// override Release.
void LightTrack::Evaluate(Object& target, Playhead playhead) const {
    auto* light = dynamic_cast<Light*>(&target);
    if (!light || colors.empty() || every <= 0) return;
    const float place = std::fmod(playhead.beat / every, static_cast<float>(colors.size()));
    // A very small step can make the division overflow, and fmod then gives NaN, which must not be
    // converted to an index.
    if (!std::isfinite(place)) return;
    const auto index = static_cast<std::size_t>(place);
    // A colour holds for the first 0.6 of its step and then blends into the next. With three
    // colours and a step of 4, beat 23.2 gives 5.8, wrapped to 2.8: halfway from the third colour
    // back to the first.
    const float change = glm::smoothstep(0.6f, 1.0f, glm::fract(place));
    light->color = Lerp(colors[index], colors[(index + 1) % colors.size()], change);
}

Object* BeatTrack::TargetOn(SceneObject& object) const {
    return &object;
}

void BeatTrack::Evaluate(Object& target, Playhead playhead) const {
    const auto* set = dynamic_cast<SceneObject*>(&target);
    if (!set) return;
    // The default search skips descendants that are switched off, so their materials get the beat
    // again only once they are on.
    for (const Ref<Renderer>& renderer : set->GetComponentsInChildren<Renderer>()) {
        Material* material = renderer->SharedMaterial();
        if (material && material->HasProperty(kBeat)) material->SetFloat(kBeat, playhead.beat);
    }
}

}  // namespace Mirrorling
