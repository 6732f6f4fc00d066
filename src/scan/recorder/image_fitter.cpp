/*
 * Swaps the textures of UI images, for the live preview and for a still photo that covers it.
 */
#include "scan/recorder/image_fitter.h"

#include "core/log.h"
#include "engine/scene/scene_object.h"

namespace Vorn::Recorder {

MIRRORLING_REGISTER(ImageFitter);
MIRRORLING_REGISTER(PhotoPreview);

void ImageFitter::ChangeTexture(Texture* texture) {
    // Looked up on this component's own object, which must therefore carry an Image.
    const Ref<Image> image = GetComponent<Image>();
    image->SetFit(ImageFit::Cover);
    image->SetTexture(texture);
}

void PhotoPreview::Describe(Type<PhotoPreview>& type) {
    type.Field("image", &PhotoPreview::_image);
}

void PhotoPreview::Play(Texture* photo) {
    _isPlay = true;
    // Kept before the photo replaces it, since Stop puts this texture back.
    _tmpTex = _image->GetTexture();
    _image->SetTexture(photo);
}

void PhotoPreview::Stop() {
    if (!_isPlay) return Log::Message("Photo preview don't play");
    _image->SetTexture(_tmpTex);
}

}  // namespace Vorn::Recorder
