#pragma once

#include "engine/ui/image.h"

namespace Vorn::Recorder {

/// Shows the camera's preview in the image beside it, covering the image's rectangle without distortion.
class ImageFitter final : public SceneComponent {
public:
    void ChangeTexture(Texture* texture);
};

/// Puts a still photo in the place of the camera's preview for a while.
class PhotoPreview final : public SceneComponent {
public:
    static void Describe(Type<PhotoPreview>& type);

    void Play(Texture* photo);
    void Stop();

private:
    Ref<Image> _image;
    Ref<Texture> _tmpTex;
    bool _isPlay = false;
};

}  // namespace Vorn::Recorder
