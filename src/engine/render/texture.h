#pragma once

#include <memory>

#include "core/files.h"
#include "core/object.h"
#include "core/task.h"
#include "engine/render/sampling.h"
#include "platform/image/bitmap.h"

namespace Mirrorling {

class GpuTarget;
class GpuTexture;

/// A picture that shaders can sample. It reaches the GPU when it is first drawn, so it needs no window until then.
/// Content names one by the path of a .png or .jpg file.
class Texture : public DataAsset {
public:
    static void Describe(Type<Texture>& type);

    /// The picture followed by its mipmaps. Slow for a large one, and safe on any thread.
    static std::vector<Bitmap> WithMipmaps(Bitmap pixels);
    /// Decodes a PNG or JPEG file and builds its mipmaps on a worker. Fails with the reason.
    static Task<Ref<Texture>> Decode(Bytes file);

    Texture();
    explicit Texture(Bitmap pixels);
    explicit Texture(std::vector<Bitmap> levels);
    ~Texture() override;

    virtual glm::ivec2 Size() const { return {_levels.front().width, _levels.front().height}; }
    int Width() const { return Size().x; }
    int Height() const { return Size().y; }

    /// Empty for a render texture; `ReadPixels` serves both kinds.
    const Bitmap& Pixels() const;
    virtual Bitmap ReadPixels() { return Pixels(); }
    /// Cheap enough for every frame of a video. Drops the mipmaps.
    void SetPixels(Bitmap pixels);
    /// Frees the pixels in memory as soon as the GPU has them. They read as empty from now on, and so does a copy.
    void MakeNonReadable();

    Sampling GetSampling() const { return _sampling; }
    void SetSampling(Sampling sampling) { _sampling = sampling; }
    void SetFilter(FilterMode filter) { _sampling.filter = filter; }

    /// Sends about `byteBudget` more bytes to the GPU, ahead of need, and returns how many it sent.
    std::size_t Upload(std::size_t byteBudget);
    /// The GL texture, brought up to date. Sampling it gives the stored sRGB values.
    unsigned GlName();

protected:
    virtual GpuTexture& Gpu();

private:
    void OnCopied(const Object& original) override;
    void FreeUploadedPixels();

    std::vector<Bitmap> _levels;
    bool _readable = true;
    Sampling _sampling;
    std::unique_ptr<GpuTexture> _gpu;
    std::size_t _uploadedLevels = 0;
    int _uploadedRows = 0;  // of the level after those
};

/// A texture that cameras and blits draw into.
class RenderTexture final : public Texture {
public:
    static void Describe(Type<RenderTexture>& type);

    RenderTexture();
    RenderTexture(int width, int height);
    ~RenderTexture() override;

    glm::ivec2 Size() const override { return glm::clamp(glm::ivec2(width, height), 1, Bitmap::kLargestSide); }
    /// Waits for the drawing to finish.
    Bitmap ReadPixels() override;
    GpuTarget& Target();

private:
    GpuTexture& Gpu() override;

    int width = 256;
    int height = 256;
    std::unique_ptr<GpuTarget> _target;
};

}  // namespace Mirrorling
