/*
 * Each update ages the session, steers from touch and keys, eases the camera towards its
 * destination and returns a frame under fixed light. The planes appear together once the session
 * is old enough and stay until Start clears them. Start also sets the opening position and pitch,
 * so it has to come before Update.
 */
#include "platform/ar/simulated/simulated_room.h"

#include <algorithm>

#include "platform/input/input.h"

namespace Mirrorling {
namespace {

constexpr Vec2 kHalfSize{2.6f, 4.2f};  // of the floor, which is centred on the origin
constexpr float kHeight = 2.8f;
constexpr float kWallClearance = 0.4f;

constexpr Vec3 kStartPosition{0, 1.4f, -0.6f};
constexpr float kStartPitch = 24;
constexpr float kFieldOfView = 78;
constexpr float kDetectionSeconds = 0.8f;

constexpr float kDegreesPerPixel = 0.1f;
constexpr float kSteepestPitch = 80;
constexpr float kStepLength = 0.15f;
constexpr float kWalkEasing = 8;  // per second

std::vector<Vec2> Rectangle(Vec2 half) {
    return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
}

std::vector<ArPlane> RoomPlanes() {
    // The rotation turns the pose's y axis into a normal that points from the wall back into the
    // room. The outline's second axis therefore runs along the wall's height and takes half of it,
    // 1.4.
    const Pose wall{{0, kHeight / 2, kHalfSize.y}, FromToRotation(kUp, -kForward)};
    return {{{}, PlaneAlignment::HorizontalUp, Rectangle(kHalfSize)},
            {wall, PlaneAlignment::Vertical, Rectangle({kHalfSize.x, kHeight / 2})}};
}

LightEstimate Daylight() {
    return {.averageBrightness = 0.72f,
            .averageColorTemperature = 5800,
            .colorCorrection = Color{1, 0.98f, 0.95f, 1},
            .mainLightDirection = glm::normalize(Vec3(0.5f, -0.55f, 0.65f))};
}

}  // namespace

void SimulatedRoom::Start() {
    _planes.clear();
    _age = 0;
    _yaw = 0;
    _pitch = kStartPitch;
    _position = _destination = kStartPosition;
}

void SimulatedRoom::Steer() {
    if (_input.Touches().size() == 1) {
        const Vec2 turn = _input.Touches().front().delta * kDegreesPerPixel;
        _yaw -= turn.x;
        _pitch = std::clamp(_pitch + turn.y, -kSteepestPitch, kSteepestPitch);
    }
    const auto axis = [this](Key less, Key more) { return _input.WasPressed(more) - _input.WasPressed(less); };
    _destination += AngleAxis(_yaw, kUp) * Vec3(axis(Key::Left, Key::Right), 0, axis(Key::Down, Key::Up)) * kStepLength;
    // The clearance holds the camera 0.4 away from the walls, so x stays within 2.2 and z within
    // 3.8 of the centre.
    const Vec3 reach(kHalfSize.x - kWallClearance, kHeight, kHalfSize.y - kWallClearance);
    _destination = glm::clamp(_destination, -reach, reach);
}

ArFrame SimulatedRoom::Update(float seconds) {
    _age += seconds;
    if (_age >= kDetectionSeconds && _planes.empty()) _planes = RoomPlanes();
    Steer();
    // Without the clamp a slow frame would overshoot: 0.05 seconds cover 0.4 of the remaining way,
    // and 0.125 or more cover all of it.
    _position = Lerp(_position, _destination, Clamp01(kWalkEasing * seconds));
    return {{_position, FromEuler({_pitch, _yaw, 0})}, kFieldOfView, Daylight()};
}

}  // namespace Mirrorling
