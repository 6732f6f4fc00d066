/*
 * Opens a glTF model, text or binary, in two stages. The constructor splits and parses the file,
 * decodes embedded data and lists the other files the model needs. The caller supplies the bytes
 * of those through Dependencies(), and only then calls Read, which gathers the buffers and builds
 * the document. Pictures are decoded on several threads while the nodes are read. The views used
 * throughout point into the contents held here, so those must stay in place until Read is done.
 */
#include "engine/gltf/gltf_file.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <future>
#include <map>

#include "engine/gltf/gltf_materials.h"
#include "engine/gltf/gltf_nodes.h"
#include "platform/image/ktx2.h"

namespace Mirrorling {
namespace {

using namespace GltfJson;
using Bytes = GltfAccessors::Bytes;

constexpr std::uint32_t kBinaryMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;
constexpr std::uint32_t kDataChunk = 0x004E4942;
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kChunkHeaderSize = 8;

constexpr int kDeepestJson = 64;
constexpr std::size_t kMostDependencies = 256;
// 134,217,728 pixels, summed over all the pictures of a model.
constexpr std::size_t kMostPixels = std::size_t{128} << 20;
constexpr std::size_t kDecoderThreads = 4;
constexpr std::string_view kSupportedExtensions[] = {"KHR_mesh_quantization", "KHR_texture_basisu",
                                                     "KHR_texture_transform"};

std::uint32_t WordAt(Bytes bytes, std::size_t offset) {
    std::uint32_t word = 0;
    if (offset + sizeof word > bytes.size()) Refuse("The file is cut short");
    std::memcpy(&word, bytes.data() + offset, sizeof word);
    return word;
}

struct Chunks {
    Bytes json, data;
};

Chunks SplitChunks(Bytes file) {
    // Anything without the binary mark is taken to be JSON as a whole, with no data chunk.
    if (WordAt(file, 0) != kBinaryMagic) return {.json = file};
    if (WordAt(file, 4) != 2) Refuse("The file is not of glTF version 2");
    if (WordAt(file, 8) > file.size()) Refuse("The file is cut short");
    // Bytes after the length that the header declares are ignored.
    file = file.first(WordAt(file, 8));

    Chunks chunks;
    for (std::size_t offset = kHeaderSize; offset < file.size();) {
        const std::size_t length = WordAt(file, offset);
        const std::uint32_t type = WordAt(file, offset + 4);
        // The first chunk has its length at 12, its type at 16 and its content at 20; if it holds
        // 100 bytes, the next chunk starts at 120.
        offset += kChunkHeaderSize;
        if (offset + length > file.size()) Refuse("A chunk runs past the end of the file");
        // The first chunk of each kind counts; later ones and unknown kinds are skipped.
        if (type == kJsonChunk && chunks.json.empty()) chunks.json = file.subspan(offset, length);
        if (type == kDataChunk && chunks.data.empty()) chunks.data = file.subspan(offset, length);
        offset += length;
    }
    return chunks;
}

Json ParseJson(Bytes text) {
    const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
        if (depth > kDeepestJson) Refuse("The model's JSON is nested too deeply");
        return true;
    };
    // The last argument turns off parse exceptions: malformed text gives a discarded value, which
    // fails the object test below.
    Json root = Json::parse(text.begin(), text.end(), limitDepth, false);
    if (!root.is_object()) Refuse("The file is not a glTF model");
    if (!TextAt(ObjectAt(root, "asset"), "version").starts_with("2.")) Refuse("The file is not of glTF version 2");
    for (const Json& extension : ArrayAt(root, "extensionsRequired")) {
        if (!extension.is_string() || !std::ranges::count(kSupportedExtensions, extension.get<std::string>())) {
            Refuse("The model needs the extension {}", extension.dump());
        }
    }
    return root;
}

std::vector<std::uint8_t> DecodeDataUri(std::string_view uri) {
    constexpr std::string_view kMarker = ";base64,";
    constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::size_t marker = uri.find(kMarker);
    if (marker == uri.npos) Refuse("A data URI is not in base 64");

    std::vector<std::uint8_t> bytes;
    unsigned bits = 0, bitCount = 0;
    for (char digit : uri.substr(marker + kMarker.size())) {
        if (digit == '=') break;
        const std::size_t value = kDigits.find(digit);
        if (value == kDigits.npos) Refuse("A data URI is damaged");
        bits = bits << 6 | value;
        bitCount += 6;
        // "TQ==" gives 19 and 16, so `bits` is 19 * 64 + 16 = 1232 with 12 bits waiting; shifting
        // by 4 yields the byte 77. Bits already used stay above the wanted eight and are dropped
        // when the value is narrowed to a byte.
        if (bitCount >= 8) bytes.push_back(bits >> (bitCount -= 8));
    }
    return bytes;
}

/// Decodes pictures on a few threads while the caller does something else.
class ImageDecoders {
public:
    ImageDecoders(std::map<int, Bytes> files, std::size_t imageCount, std::filesystem::path transcoder)
        : _files(files.begin(), files.end()), _images(imageCount), _transcoder(std::move(transcoder)) {
        // The largest files go first, so that a long decode is not left to start at the end while
        // the other threads are idle.
        std::ranges::sort(_files, std::greater(), [](const auto& file) { return file.second.size(); });
        while (_threads.size() < std::min(kDecoderThreads, _files.size())) {
            _threads.push_back(std::async(std::launch::async, [this] { Work(); }));
        }
    }

    std::vector<Bitmap> Finish() {
        // The caller's thread helps with the files that are left.
        Work();
        // get() also rethrows a failure from that thread.
        for (auto& thread : _threads) thread.get();
        return std::move(_images);
    }

private:
    void Work() {
        // The atomic counter hands each file to one thread, and each file has its own image slot,
        // so the slots need no lock.
        for (std::size_t next; (next = _next++) < _files.size();) {
            const auto [index, bytes] = _files[next];
            _images[index] = IsKtx2(bytes) ? DecodeKtx2(bytes, _transcoder) : DecodeImage(bytes);
            if ((_pixels += _images[index].pixels.size() / Bitmap::kChannels) > kMostPixels) {
                Refuse("The model's images are too large");
            }
        }
    }

    std::vector<std::pair<int, Bytes>> _files;
    std::vector<Bitmap> _images;
    std::filesystem::path _transcoder;
    std::atomic<std::size_t> _next = 0;
    std::atomic<std::size_t> _pixels = 0;
    std::vector<std::future<void>> _threads;  // last, so that they are joined first
};

}  // namespace

struct GltfFile::Contents {
    // Decodes an embedded URI at once, or lists an outside one. Textures can share an image and
    // owners can share a URI, so each is handled once.
    void Note(const Json& owner, bool isImage) {
        if (!owner.contains("uri")) return;
        const std::string uri = TextAt(owner, "uri");
        if (uri.starts_with("data:")) {
            if (!embedded.contains(&owner)) embedded[&owner] = DecodeDataUri(uri);
        } else if (!std::ranges::count(dependencies, uri, &Dependency::uri)) {
            const bool isKtx2 = uri.ends_with(".ktx2") || TextAt(owner, "mimeType") == "image/ktx2";
            dependencies.push_back({uri, isImage && !isKtx2});
            if (dependencies.size() > kMostDependencies) Refuse("The model names too many files");
        }
    }

    // The owner must have a URI that went through Note, because the search result is used without
    // a test for the end.
    Bytes BytesOf(const Json& owner) const {
        if (const auto data = embedded.find(&owner); data != embedded.end()) return data->second;
        return std::ranges::find(dependencies, TextAt(owner, "uri"), &Dependency::uri)->bytes;
    }

    std::vector<std::uint8_t> file;
    // A view into `file`.
    Bytes dataChunk;
    Json root;
    std::vector<GltfTexture> textures;
    // Keyed by the address of the JSON object, so `root` must not be changed or moved once Note
    // has been called.
    std::map<const Json*, std::vector<std::uint8_t>> embedded;
    std::vector<Dependency> dependencies;
};

GltfFile::GltfFile(std::vector<std::uint8_t> bytes) : _contents(std::make_unique<Contents>(std::move(bytes))) {
    const Chunks chunks = SplitChunks(_contents->file);
    _contents->dataChunk = chunks.data;
    const Json& root = _contents->root = ParseJson(chunks.json);
    _contents->textures = ReadGltfTextures(root);

    for (const Json& buffer : ArrayAt(root, "buffers")) _contents->Note(buffer, false);
    for (const GltfTexture& texture : _contents->textures) {
        if (texture.image >= 0) _contents->Note(root["images"][texture.image], true);
    }
}

// Defined here because the unique pointer needs the complete Contents to delete it.
GltfFile::~GltfFile() = default;

std::vector<GltfFile::Dependency>& GltfFile::Dependencies() {
    return _contents->dependencies;
}

GltfDocument GltfFile::Read(const std::filesystem::path& transcoder) const {
    const Json& root = _contents->root;
    std::vector<Bytes> buffers;
    for (const Json& buffer : ArrayAt(root, "buffers")) {
        // A buffer without a URI stands for the binary file's data chunk.
        const Bytes bytes = buffer.contains("uri") ? _contents->BytesOf(buffer) : _contents->dataChunk;
        const std::size_t length = SizeAt(buffer, "byteLength");
        if (bytes.size() < length) Refuse("A buffer has {} bytes instead of {}", bytes.size(), length);
        // The source may be longer than the buffer, so the excess is cut off and views are checked
        // against the declared length.
        buffers.push_back(bytes.first(length));
    }
    GltfAccessors accessors(root, std::move(buffers));

    GltfDocument document{.materials = ReadGltfMaterials(root), .textures = _contents->textures};
    std::map<int, Bytes> imageFiles;
    for (const GltfTexture& texture : document.textures) {
        if (texture.image < 0) continue;
        const Json& image = root["images"][texture.image];
        // Keyed by image, so a picture used by several textures is decoded once.
        imageFiles[texture.image] = image.contains("uri") ? _contents->BytesOf(image) : accessors.View(image);
    }
    // Sized by the model's whole image list, so that texture indices fit the result unchanged.
    ImageDecoders decoders(std::move(imageFiles), ArrayAt(root, "images").size(), transcoder);
    // If this throws, destroying `decoders` waits for its threads before the views they read can
    // go away.
    ReadGltfNodes(root, accessors, document);
    document.images = decoders.Finish();
    return document;
}

}  // namespace Mirrorling
