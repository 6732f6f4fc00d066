#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "scan/head/face_assistant_events.h"

namespace Vorn::FaceAssistance {

/// Two rows of marks, each with one image for every segment of a sweep.
struct Marks {
    static void Describe(Type<Marks>& type);

    void SetColor(int index, Color color) const;
    void MultSize(int index, float factor) const;
    void SetSize(int index, float height) const;
    void CheckMark(int index, Color color) const;
    void FullReset() const;

    std::vector<Ref<Image>> marksOne;
    std::vector<Ref<Image>> marksTwo;
    int startHeight = 0;
};

/// Shows how far the sweeps have come, and ticks a little higher for every segment that is reached.
class MarksController final : public SceneComponent {
public:
    static void Describe(Type<MarksController>& type);

    void ActivateHor(bool active);
    void ActivateVer(bool active);
    void HorizontalCheck(int segment) { Check(_horizontalMarks, segment); }
    void VerticalCheck(int segment) { Check(_verticalMarks, segment); }
    void HorLineMove(float position) { _horSlider->SetValue(position); }
    void VertLineMove(float position) { _vertSlider->SetValue(position); }
    void HorDone();
    void Restart();

private:
    void OnStart() override { Restart(); }
    void Check(const Marks& marks, int segment);

    Marks _horizontalMarks, _verticalMarks;
    Ref<Slider> _horSlider, _vertSlider;
    Color _purple;
    Ref<SceneObject> _horLine, _horSegments, _verLine, _verSegments;
    Ref<AudioSource> _audioSource;
};

/// Adds a haptic tick for every segment that is reached.
class VibrateSegments final : public SceneComponent {
public:
    static void Describe(Type<VibrateSegments>& type);

private:
    void OnStart() override;
    void Tick();

    Ref<FaceAssistantEvents> _events;
};

}  // namespace Vorn::FaceAssistance
