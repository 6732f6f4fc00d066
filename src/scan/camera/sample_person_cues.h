#pragma once

#include "engine/audio/audio_source.h"
#include "engine/ui/label.h"
#include "scan/camera/sample_person.h"

namespace Mirrorling {

/// The sample person's eyes and ears on a scan screen: what the screen says, in writing or aloud, is what the person
/// does. Nothing flows the other way but the camera's pixels.
class SamplePersonCues final : public SceneComponent {
public:
    struct Cue {
        static void Describe(Type<Cue>& type);

        SamplePerson::Act act{};
        std::string text;
        std::vector<Ref<AudioClip>> clips;
    };

    static void Describe(Type<SamplePersonCues>& type);

private:
    void OnCreate() override;
    void OnUpdate() override;
    bool IsGiven(const Cue& cue) const;

    SamplePerson::Act firstAct{};
    Ref<Label> label;
    Ref<AudioSource> voice;
    std::vector<Cue> cues;
};

}  // namespace Mirrorling
