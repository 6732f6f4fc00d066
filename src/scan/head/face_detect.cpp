/*
 * Runs the face model on a frame, alone or a second time with the frame turned over, and reduces
 * the raw results to one detection per face. The asynchronous calls wrap the synchronous ones in
 * RunExclusively. The second pass only improves faces that the first one found.
 */
#include "scan/head/face_detect.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace Vorn::FaceAssistance {

FaceDetect::FaceDetect(const std::string& modelFile)
    : SsdDetector(modelFile, {.aspectMode = TensorExtension::AspectMode::Fill,
                              .normalisation = TensorExtension::kMinusOneToOne,
                              .strides = {8, 16, 16, 16},
                              .fewestKeypoints = KEY_POINT_SIZE}) {}

Task<std::vector<Detection>> FaceDetect::InvokeAsync(CameraFrame frame, float scoreThreshold, float iouThreshold) {
    return RunExclusively([=, this] { return Invoke(*frame, scoreThreshold, iouThreshold); });
}

std::vector<Detection> FaceDetect::Invoke(const Bitmap& frame, float scoreThreshold, float iouThreshold) {
    return NonMaxSuppression(GetResults(frame, scoreThreshold), iouThreshold);
}

Task<std::vector<Detection>> FaceDetect::InvokeEitherWayUpAsync(CameraFrame frame, float scoreThreshold,
                                                                float iouThreshold) {
    return RunExclusively([=, this] { return InvokeEitherWayUp(*frame, scoreThreshold, iouThreshold); });
}

std::vector<Detection> FaceDetect::InvokeEitherWayUp(const Bitmap& frame, float scoreThreshold, float iouThreshold) {
    std::vector<Detection> faces = Invoke(frame, scoreThreshold, iouThreshold);
    // Saves the second inference, as a face found only in the turned frame would not be added
    // anyway.
    if (faces.empty()) return faces;
    // Turning over about the middle is its own inverse, in the frame's coordinates and in the model's alike.
    const Mat4 turnOver = glm::translate(Mat4(1), Vec3(1, 1, 0)) * glm::scale(Mat4(1), Vec3(-1, -1, 1));
    const auto turnBack = [](Vec2 point) { return Vec2(1) - point; };
    std::vector<Detection> turned = NonMaxSuppression(GetResults(frame, scoreThreshold, turnOver), iouThreshold);
    for (Detection& found : turned) {
        // The far edge becomes the near one: a box at x 0.1 with width 0.3 ends at 0.4, so turned
        // back it starts at 0.6.
        found.rect = {1 - found.rect.x - found.rect.width, 1 - found.rect.y - found.rect.height, found.rect.width,
                      found.rect.height};
        std::ranges::transform(found.keypoints, found.keypoints.begin(), turnBack);
    }
    for (Detection& face : faces) {
        for (const Detection& found : turned) {
            if (found.score > face.score && IntersectionOverUnion(found.rect, face.rect) >= iouThreshold) {
                face = found;
                // The turned faces are ordered best first, so the first match is the strongest.
                break;
            }
        }
    }
    // Best first, and equal scores in their order; the list is short.
    for (size_t i = 1; i < faces.size(); ++i) {
        // A replacement can raise a score past its neighbour's: 0.9 and 0.8 may become 0.9 and
        // 0.95, and callers take the front one as the best.
        for (size_t j = i; j > 0 && faces[j].score > faces[j - 1].score; --j) std::swap(faces[j], faces[j - 1]);
    }
    return faces;
}

}  // namespace Vorn::FaceAssistance
