#pragma once

#include "platform/ar/ar_session.h"

namespace Mirrorling {

class Input;

/// A room with a floor and a far wall, which are found after a moment. Dragging one finger turns the phone, and the
/// arrow keys walk. content/ar/simulated_room.shader draws the same room.
class SimulatedRoom final : public ArSession {
public:
    explicit SimulatedRoom(const Input& input) : _input(input) {}

    void Start() override;
    ArFrame Update(float seconds) override;
    const std::vector<ArPlane>& Planes() const override { return _planes; }
    std::string PictureMaterial() const override { return "simulatedRoomPicture"; }

private:
    void Steer();

    const Input& _input;
    std::vector<ArPlane> _planes;
    float _age = 0;
    float _yaw = 0, _pitch = 0;
    Vec3 _position, _destination;
};

}  // namespace Mirrorling
