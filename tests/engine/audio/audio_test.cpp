/*
 * Checks the WAVE codec on its own, then mixes two sources through a listener and compares the
 * samples heard at chosen moments with sums worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "platform/audio/audio_output.h"
#include "support/test_app.h"

namespace Mirrorling {
namespace {

/// Half a second at a quarter of full scale.
const Sound kHum{.sampleRate = 8000, .channels = 1, .samples = std::vector<int16_t>(4000, 8192)};

TEST(Wave, RoundTripsAndSurvivesBeingCutAnywhere) {
    const Sound stereo{.sampleRate = 22050, .channels = 2, .samples = {1, -2, 32767, -32768}};
    const std::vector<uint8_t> file = EncodeWave(stereo);
    EXPECT_EQ(DecodeWave(file).samples, stereo.samples);
    EXPECT_EQ(DecodeWave(file).sampleRate, 22050);

    // Two stereo frames of 16-bit samples take 8 bytes, and the rest is header. A cut within the
    // header is refused; with 7 of the 8 bytes, one whole frame of 4 remains and the odd 3 are
    // dropped.
    const size_t header = file.size() - 8;
    for (size_t size = 0; size < header; ++size) EXPECT_THROW(DecodeWave({file.data(), size}), std::runtime_error);
    EXPECT_EQ(DecodeWave({file.data(), header + 7}).Frames(), 1u);
}

TEST(Audio, TheListenerHearsTheMixInStepWithTheClock) {
    TestApp app;
    const Ref<SceneObject> object = SceneObject::Create("Speaker");
    std::vector<float> heard;
    object->AddComponent<AudioListener>()->onSamples.Add(
        nullptr, [&](std::span<const float> samples) { heard.insert(heard.end(), samples.begin(), samples.end()); });
    // Rounds down to a whole frame before doubling, so the index lands on the first channel.
    const auto at = [&](double seconds) { return heard.at(size_t(seconds * AudioOutput::kSampleRate) * 2); };

    const Ref<AudioSource> fast = object->AddComponent<AudioSource>();
    const Ref<AudioSource> looped = object->AddComponent<AudioSource>();
    fast->SetPitch(2);
    looped->SetLoop(true);
    looped->SetVolume(0.5f);
    for (const Ref<AudioSource>& source : {fast, looped}) {
        source->SetClip(Create<AudioClip>(kHum));
        source->Play();
    }
    app.Step(60);
    AudioListener::SetVolume(0);
    app.Step(60);

    EXPECT_NEAR(static_cast<double>(heard.size()), 2.0 * AudioOutput::kSampleRate * AudioOutput::kChannels, 2);
    // At pitch 2 the half-second sound ends after 0.25 s. Until then 0.25 + 0.5 * 0.25 = 0.375 is
    // heard, afterwards just the looped 0.125.
    EXPECT_FLOAT_EQ(at(0.24), 0.375f);
    EXPECT_FLOAT_EQ(at(0.26), 0.125f);
    EXPECT_FLOAT_EQ(at(0.9), 0.125f);
    // Muted since second 1, yet the looped source keeps playing.
    EXPECT_EQ(at(1.5), 0);
    EXPECT_FALSE(fast->IsPlaying());
    EXPECT_TRUE(looped->IsPlaying());
}

}  // namespace
}  // namespace Mirrorling
