/*
 * Turns image files into textures with mipmaps and moves their pixels to the GPU in slices. Two
 * counters mark how far the transfer has come: an upload advances them, new pixels rewind them,
 * and asking for the GL name finishes what is left. The pixels in memory are freed only once the
 * texture is non-readable and its last level has been sent. A render texture goes around all this
 * and is sampled from its target.
 */
#include "engine/render/texture.h"

#include "core/worker.h"
#include "engine/content/asset_library.h"
#include "engine/render/gl/gpu_target.h"

namespace Mirrorling {
namespace {

/// Pictures that stand alone are mostly shown flat and scaled freely, where a change of mipmap level would show.
Ref<Texture> CreatePicture(std::vector<Bitmap> levels) {
    const Ref<Texture> texture = Create<Texture>(std::move(levels));
    texture->SetFilter(FilterMode::Trilinear);
    return texture;
}

Ref<DataAsset> LoadPicture(const ContentFile& file, AssetLibrary&) {
    return CreatePicture(Texture::WithMipmaps(DecodeImage(ReadBytes(file.path))));
}

}  // namespace

MIRRORLING_FILE_LOADER(".png", LoadPicture);
MIRRORLING_FILE_LOADER(".jpg", LoadPicture);
MIRRORLING_REGISTER(Texture);
MIRRORLING_REGISTER(RenderTexture);

void Texture::Describe(Type<Texture>& type) {
    type.Property("filter", [](const Texture& self) { return self._sampling.filter; }, &Texture::SetFilter);
}

std::vector<Bitmap> Texture::WithMipmaps(Bitmap pixels) {
    std::vector<Bitmap> levels;
    // The loop goes on while either side is above 1, so a picture of 8 by 1 gets smaller levels
    // too.
    levels.push_back(std::move(pixels));
    while (levels.back().width > 1 || levels.back().height > 1) levels.push_back(levels.back().Halved());
    return levels;
}

Task<Ref<Texture>> Texture::Decode(Bytes file) {
    // Only the decoding and halving run on the worker; the texture object is made after the await.
    // The levels come back in a shared pointer, so that passing the result on need not copy
    // pixels.
    const auto levels = co_await RunOnWorker(
        [file = std::move(file)] { return std::make_shared<std::vector<Bitmap>>(WithMipmaps(DecodeImage(file))); });
    co_return CreatePicture(std::move(*levels));
}

Texture::Texture() : _levels(1) {}

Texture::Texture(Bitmap pixels) : Texture() {
    _levels.front() = std::move(pixels);
}

Texture::Texture(std::vector<Bitmap> levels) : _levels(std::move(levels)) {
    // Other methods call front() without a check, so there must be at least one level, even if it
    // is an empty bitmap.
    if (_levels.empty()) _levels.resize(1);
}

Texture::~Texture() = default;

const Bitmap& Texture::Pixels() const {
    // Static, because the caller gets a reference.
    static const Bitmap kNone;
    return _readable ? _levels.front() : kNone;
}

void Texture::MakeNonReadable() {
    _readable = false;
    FreeUploadedPixels();
}

void Texture::FreeUploadedPixels() {
    if (_readable || _uploadedLevels < _levels.size()) return;
    // Assigning a new vector gives the memory back, which clear() need not do. The level's width
    // and height stay, so Size still answers.
    for (Bitmap& level : _levels) level.pixels = std::vector<std::uint8_t>();
}

void Texture::SetPixels(Bitmap pixels) {
    _readable = true;
    // The GL texture is kept only when it has a single level of the new size; its rows are then
    // overwritten in place. This must be tested before the levels change, as both the count and
    // Size come from them.
    if (_levels.size() > 1 || glm::ivec2(pixels.width, pixels.height) != Size()) _gpu.reset();
    _levels.resize(1);
    _levels.front() = std::move(pixels);
    _uploadedLevels = _uploadedRows = 0;
}

std::size_t Texture::Upload(std::size_t byteBudget) {
    if (_levels.front().IsEmpty()) return 0;
    if (!_gpu) _gpu = std::make_unique<GpuTexture>(Size(), _levels.size());

    std::size_t sent = 0;
    while (_uploadedLevels < _levels.size() && sent < byteBudget) {
        const Bitmap& level = _levels[_uploadedLevels];
        const std::size_t rowSize = level.width * Bitmap::kChannels;
        // At least one row goes out in each pass, so a tiny budget still makes progress and the
        // total may pass the budget by less than a row. With rows of 400 bytes and a budget of
        // 1000, two rows are sent, then 200 / 400 gives 0, which is raised to 1, so 1200 bytes go
        // out.
        const int rows = std::clamp<std::size_t>((byteBudget - sent) / rowSize, 1, level.height - _uploadedRows);
        _gpu->UploadRows(_uploadedLevels, level, _uploadedRows, rows);
        sent += rows * rowSize;
        _uploadedRows += rows;
        if (_uploadedRows < level.height) continue;
        _uploadedRows = 0;
        ++_uploadedLevels;
    }
    FreeUploadedPixels();
    return sent;
}

unsigned Texture::GlName() {
    GpuTexture& gpu = Gpu();
    gpu.SetSampling(_sampling);
    return gpu.Name();
}

GpuTexture& Texture::Gpu() {
    Upload(SIZE_MAX);
    // Upload creates nothing for an empty picture, so a bitmap of one pixel gives the caller
    // something to bind.
    if (!_gpu) {
        _gpu = std::make_unique<GpuTexture>(glm::ivec2(1), 1);
        _gpu->UploadRows(0, Bitmap(1, 1), 0, 1);
    }
    return *_gpu;
}

void Texture::OnCopied(const Object& original) {
    const auto& source = static_cast<const Texture&>(original);
    // A non-readable source may have freed its pixels already, so the copy's own levels are left
    // alone. The GL texture and the upload counters aren't copied either: the copy uploads for
    // itself when it is first used.
    if (source._readable) _levels = source._levels;
    _sampling = source._sampling;
}

void RenderTexture::Describe(Type<RenderTexture>& type) {
    type.Extends<Texture>().Field("width", &RenderTexture::width).Field("height", &RenderTexture::height);
}

RenderTexture::RenderTexture() = default;

RenderTexture::RenderTexture(int width, int height) : width(width), height(height) {}

RenderTexture::~RenderTexture() = default;

Bitmap RenderTexture::ReadPixels() {
    // Without a target nothing has been drawn yet, so the caller gets a new bitmap of the right
    // size.
    return _target ? _target->Read() : Bitmap(Width(), Height());
}

GpuTarget& RenderTexture::Target() {
    if (!_target) _target = std::make_unique<GpuTarget>(Size());
    return *_target;
}

GpuTexture& RenderTexture::Gpu() {
    // Asking for the colour texture creates the target if need be, so a render texture can be
    // sampled before it is drawn into.
    return Target().Color();
}

}  // namespace Mirrorling
