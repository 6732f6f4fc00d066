#include "core/log.h"
#include "ui/animation/value_animation.h"

namespace Tessaro::Animations {
namespace {

std::string TextOf(const SceneComponent& component) {
    return fmt::format("{} ({})", component.Name(), component.GetType().fullName);
}

/// Passes a float to a described method of any component, starting from the value of a described field.
class FloatMethod final : public ValueAnimation<float> {
public:
    static void Describe(Type<FloatMethod>& type) {
        type.Extends<ValueAnimation<float>>().Field("componentType", &FloatMethod::componentType);
        type.Field("method", &FloatMethod::method).Field("property", &FloatMethod::property);
    }

    bool Equals(const TesAnimation& other) const override {
        const auto* twin = dynamic_cast<const FloatMethod*>(&other);
        return twin && TesAnimation::Equals(other) && componentType == twin->componentType &&
               property == twin->property;
    }

private:
    struct BoundMethod {
        Ref<SceneComponent> target;
        const MethodInfo* info = nullptr;
        void* self = nullptr;
    };

    const TypeInfo* GetComponentType() const override { return TypeInfo::Find(componentType); }

    std::optional<float> ReadFirst() override {
        if (method.empty() || property.empty() || !CheckMethods() || !Components.front()) return std::nullopt;
        float value = 0;
        if (_property.info->get) {
            _property.info->get(_property.self, &value);
        } else {
            std::memcpy(&value, static_cast<const char*>(_property.self) + _property.info->offset, sizeof value);
        }
        return value;
    }

    void WriteAll(float value) override {
        const void* const argument = &value;
        for (const BoundMethod& bound : _methods) {
            if (!bound.target) throw std::runtime_error(fmt::format("A target of animation \"{}\" is gone", Name()));
            bound.info->call(bound.self, &argument);
        }
    }

    bool CheckMethods() {
        if (!_methods.empty()) return true;
        std::vector<BoundMethod> methods;
        for (const Ref<SceneComponent>& component : Components) {
            if (!component) {
                Log::Warning("Components of {} is invalid", Name());
            } else if (const std::optional<BoundMethod> bound = Bind(*component)) {
                methods.push_back(*bound);
            }
        }
        if (!Components.front() || !FindProperty(*Components.front())) return false;
        _methods = std::move(methods);
        return !_methods.empty();
    }

    std::optional<BoundMethod> Bind(SceneComponent& component) const {
        const auto candidates = component.GetType().FindMethods(dynamic_cast<void*>(&component), method);
        if (candidates.empty()) {
            Log::Warning("Can't find \"{}\" Method in component {}", method, TextOf(component));
            return std::nullopt;
        }
        for (const auto& [info, self] : candidates) {
            if (info->parameters == std::vector{&kCodec<float>}) return BoundMethod{&component, info, self};
        }
        throw std::invalid_argument(fmt::format("\"{}\" of {} does not take one float", method, TextOf(component)));
    }

    bool FindProperty(SceneComponent& component) {
        _property = component.GetType().FindField(dynamic_cast<void*>(&component), property);
        if (!_property.info) {
            Log::Warning("No \"{}\" Property in component {}", property, TextOf(component));
            return false;
        }
        if (_property.info->codec != &kCodec<float>) {
            throw std::invalid_argument(fmt::format("\"{}\" of {} is not a float", property, TextOf(component)));
        }
        return true;
    }

    std::string componentType;
    std::string method;
    std::string property;

    std::vector<BoundMethod> _methods;
    Member<FieldInfo> _property;
};

MIRRORLING_REGISTER(FloatMethod);

}  // namespace
}  // namespace Tessaro::Animations
