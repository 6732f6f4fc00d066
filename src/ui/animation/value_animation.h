#pragma once

#include "core/maths_coding.h"
#include "ui/animation/tes_animation.h"

namespace Tessaro::Animations {

/// How the values of a kind are measured, combined and blended. `Written` is their form in content.
template <class T>
struct ValueMaths {
    using Written = T;

    static T FromWritten(Written value) { return value; }
    /// Signed for a number.
    static float Distance(T from, T to) {
        if constexpr (std::is_same_v<T, float>) {
            return to - from;
        } else {
            return glm::distance(from, to);
        }
    }
    static T Add(T value, Written offset) { return value + offset; }
    static T Multiply(T value, Written factor) { return value * factor; }
    static T Blend(T from, T to, float t) { return glm::mix(from, to, t); }
};

template <>
struct ValueMaths<Color> {
    using Written = Color;

    static Color FromWritten(Color value) { return value; }
    static float Distance(Color from, Color to) { return glm::distance(from.ToVec4(), to.ToVec4()); }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
    static Color Blend(Color from, Color to, float t) { return t < 1 ? Lerp(from, to, t) : to; }
};

template <>
struct ValueMaths<Quat> {
    using Written = Vec3;  ///< Euler angles.

    static Quat FromWritten(Vec3 angles) { return FromEuler(angles); }
    static float Distance(Quat from, Quat to) {
        constexpr float kSameRotation = 0.999999f;
        const float cosine = std::abs(glm::dot(from, to));
        return cosine > kSameRotation ? 0 : glm::degrees(2 * std::acos(cosine));
    }
    static Quat Add(Quat value, Vec3 angles) { return FromEuler(ToEuler(value) + angles); }
    static Quat Multiply(Quat value, Vec3 angles) { return value * FromEuler(angles); }
    static Quat Blend(Quat from, Quat to, float t) {
        return glm::normalize(from * (1 - t) + to * (glm::dot(from, to) < 0 ? -t : t));
    }
};

/// The hooks that all kinds with values of type `T` share. A kind says how to read the first target and write them all.
template <class T>
class ValueAnimation : public TesAnimation {
public:
    static void Describe(Type<ValueAnimation>& type) {
        type.template Extends<TesAnimation>();
        type.Field("start", &ValueAnimation::start).Field("finish", &ValueAnimation::finish);
    }

protected:
    /// Nothing when there is no first target.
    virtual std::optional<T> ReadFirst() = 0;
    virtual void WriteAll(T value) = 0;

    bool PrepareTargets() override {
        const std::optional<T> current = TesAnimation::PrepareTargets() ? ReadFirst() : std::nullopt;
        if (current) _current = _start = *current;
        return current.has_value();
    }

private:
    using Maths = ValueMaths<T>;

    void UpdateCurrentProgressFromStart() final {
        const float covered = Maths::Distance(Maths::FromWritten(start), _start);
        const float whole = Maths::Distance(Maths::FromWritten(start), Maths::FromWritten(finish));
        // With no way to go, a target is either there or has a whole pass before it.
        Progress = whole != 0 ? covered / whole : (covered == 0 ? 1.0f : 0.0f);
    }
    void SetConstantStart() final { _start = Maths::FromWritten(start); }
    void OverwriteTarget() final { _finish = Maths::FromWritten(finish); }
    void AddTarget() final { _finish = Maths::Add(_current, finish); }
    void MultiplyTarget() final { _finish = Maths::Multiply(_current, finish); }
    void Interpolate() final { WriteAll(Maths::Blend(_start, _finish, Clamp01(Progress))); }

    typename Maths::Written start{}, finish{};
    T _current{};  ///< The first target's value when the run began.
    T _start{}, _finish{};
};

/// A kind that reaches its property through a getter and a setter of the `Target` component.
template <class Target, auto Get, auto Set>
class PropertyAnimation : public ValueAnimation<std::remove_cvref_t<std::invoke_result_t<decltype(Get), Target&>>> {
public:
    Ref<Target> First() const {
        return this->Components.empty() ? nullptr : this->Components.front().template As<Target>();
    }

private:
    using T = std::remove_cvref_t<std::invoke_result_t<decltype(Get), Target&>>;

    const TypeInfo* GetComponentType() const final { return &TypeOf<Target>(); }
    std::optional<T> ReadFirst() final {
        const Ref<Target> first = First();
        return first ? std::optional<T>(std::invoke(Get, *first)) : std::nullopt;
    }
    void WriteAll(T value) final {
        for (const Ref<SceneComponent>& target : this->Components)
            std::invoke(Set, static_cast<Target&>(*target), value);
    }
};

}  // namespace Tessaro::Animations
