/*
 * Asks the shared sample camera for acts: the first on creation, then on every update the act of
 * each cue that is given at that moment.
 */
#include "scan/camera/sample_person_cues.h"

#include "scan/camera/sample_camera.h"

namespace Mirrorling {

MIRRORLING_REGISTER(SamplePersonCues);

void SamplePersonCues::Cue::Describe(Type<Cue>& type) {
    type.Field("act", &Cue::act).Field("text", &Cue::text).Field("clips", &Cue::clips);
}

void SamplePersonCues::Describe(Type<SamplePersonCues>& type) {
    type.Field("firstAct", &SamplePersonCues::firstAct)
        .Field("label", &SamplePersonCues::label)
        .Field("voice", &SamplePersonCues::voice)
        .Field("cues", &SamplePersonCues::cues);
}

void SamplePersonCues::OnCreate() {
    SampleCamera::Shared()->Ask(firstAct);
}

void SamplePersonCues::OnUpdate() {
    for (const Cue& cue : cues) {
        if (IsGiven(cue)) SampleCamera::Shared()->Ask(cue.act);
    }
}

bool SamplePersonCues::IsGiven(const Cue& cue) const {
    if (label && !cue.text.empty() && label->Text() == cue.text) return true;
    // A cue without text can only be given by its clip, so an empty label does not trigger it.
    return voice && std::count(cue.clips.begin(), cue.clips.end(), voice->Clip()) > 0;
}

}  // namespace Mirrorling
