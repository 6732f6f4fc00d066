/*
 * Makes the scan's sounds in memory as 16-bit samples: the tick is computed, the speech comes from
 * running espeak-ng once for each phrase or number. MakeScanSounds speaks the prompt table in two
 * voices and stores the results under voice/en and voice/ru. If espeak-ng fails for one phrase,
 * the exception leaves MakeScanSounds, so callers get the whole set or nothing.
 */
#include "sounds.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "core/maths.h"

namespace Mirrorling {
namespace {

struct Prompt {
    const char* name;
    const char* english;
    const char* russian;
};

// Each name ends a map key, so a repeated name would replace the earlier prompt.
constexpr Prompt kPrompts[] = {
    {"intro", "Step back until your whole body is in view.", "Отойдите, чтобы вас было видно целиком."},
    {"come_further", "Step back a little.", "Отойдите немного назад."},
    {"come_closer", "Come a little closer.", "Подойдите немного ближе."},
    {"arms_intro", "Hold your arms away from your body.", "Отведите руки от тела."},
    {"arms_higher", "Raise your arms a little.", "Поднимите руки немного выше."},
    {"arms_lower", "Lower your arms a little.", "Опустите руки немного ниже."},
    {"legs_intro", "Stand with your feet apart.", "Поставьте ноги на ширину плеч."},
    {"legs_wider", "Move your feet further apart.", "Поставьте ноги шире."},
    {"legs_closer", "Bring your feet closer together.", "Поставьте ноги ближе."},
    {"assistant_done", "Good. Now turn all the way round.", "Отлично. Теперь повернитесь вокруг себя."},
};

constexpr int kCountdownSeconds = 10;
// Speak stamps this rate on the samples without reading it from the wave header, so it must match
// what espeak-ng puts out.
constexpr int kVoiceRate = 22050;
constexpr size_t kWaveHeaderSize = 44;

/// espeak-ng streams a wave file whose header has no length, in a format that never varies.
Sound Speak(const char* voice, const std::string& text) {
    FILE* pipe = popen(fmt::format("espeak-ng --stdout -z -s 165 -v {} '{}'", voice, text).c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run espeak-ng");
    std::string wave;
    for (int byte = 0; (byte = std::fgetc(pipe)) != EOF;) wave += char(byte);
    // A wave of 44 bytes or fewer is at best a bare header with no speech in it.
    if (pclose(pipe) != 0 || wave.size() <= kWaveHeaderSize) throw std::runtime_error("espeak-ng cannot say: " + text);

    // Two bytes make a sample: 44144 bytes less the header give 22050 samples, one second.
    Sound sound{.sampleRate = kVoiceRate, .samples = std::vector<int16_t>((wave.size() - kWaveHeaderSize) / 2)};
    std::memcpy(sound.samples.data(), &wave[kWaveHeaderSize], sound.samples.size() * 2);
    return sound;
}

/// One number a second, in step with the countdown on the screen.
Sound CountDown(const char* voice) {
    Sound countdown{.sampleRate = kVoiceRate};
    for (int second = kCountdownSeconds; second > 0; --second) {
        Sound number = Speak(voice, std::to_string(second));
        // Pads a short number with silence and cuts a long one, so each starts on a whole second
        // and ten of them fill 220500 samples.
        number.samples.resize(kVoiceRate);
        countdown.samples.insert(countdown.samples.end(), number.samples.begin(), number.samples.end());
    }
    return countdown;
}

Sound Tick() {
    constexpr float kSeconds = 0.09f, kFrequency = 1320, kAttack = 1500, kDecay = 65, kAmplitude = 16000;
    Sound tick;
    for (int i = 0; i < int(kSeconds * float(tick.sampleRate)); ++i) {
        const float time = float(i) / float(tick.sampleRate);
        // The attack reaches about 95% after 2 ms and the decay has fallen to about 0.3% at 90 ms,
        // so the tick starts and ends near silence, without a click.
        const float envelope = (1 - std::exp(-kAttack * time)) * std::exp(-kDecay * time);
        tick.samples.push_back(int16_t(kAmplitude * envelope * std::sin(2 * kPi * kFrequency * time)));
    }
    return tick;
}

}  // namespace

std::map<std::string, Sound> MakeScanSounds() {
    constexpr const char* kEnglish = "en-gb+f3";
    constexpr const char* kRussian = "ru+f3";
    std::map<std::string, Sound> sounds{
        {"tick", Tick()}, {"voice/en/countdown", CountDown(kEnglish)}, {"voice/ru/countdown", CountDown(kRussian)}};
    for (const Prompt& prompt : kPrompts) {
        sounds[fmt::format("voice/en/{}", prompt.name)] = Speak(kEnglish, prompt.english);
        sounds[fmt::format("voice/ru/{}", prompt.name)] = Speak(kRussian, prompt.russian);
    }
    return sounds;
}

}  // namespace Mirrorling
