/*
 * Decodes a KTX2 texture by handing it to an external program. The header is checked first, then
 * the bytes go into a temporary folder where the program runs and leaves its pictures. The one
 * wanted is found by the start of its name and read by the ordinary image decoder. The folder
 * disappears with its contents however the decoding ends.
 */
#include "platform/image/ktx2.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace Mirrorling {
namespace {

namespace fs = std::filesystem;

// Twelve bytes and a terminating zero, which is why comparisons take their length from the
// header's field and not from this array.
constexpr char kMagic[] = "\xABKTX 20\xBB\r\n\x1A\n";
constexpr std::uint32_t kLargestSide = 4096;
constexpr std::uint32_t kBasisLzScheme = 1;
// In KTX2 the descriptor is a 4-byte total, a 24-byte block and 16 bytes for each sample: 4 + 24 +
// 16 = 44. A second sample would make it 60.
constexpr std::uint32_t kOneSampleDescriptorLength = 44;
constexpr rlim_t kProcessorSeconds = 60;

// The first 56 bytes of the file, in file order and without padding, so they can be copied in
// whole. The numbers are little-endian, as the processor must be.
struct Header {
    char magic[12];
    std::uint32_t format, typeSize, width, height, depth, layers, faces, levels, scheme;
    std::uint32_t descriptorOffset, descriptorLength;
};

// Owns a new folder with a unique name. It cannot be copied, since the first copy to go would
// delete the folder under the other.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = fs::temp_directory_path() / "mirrorling-ktx2-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("No temporary folder can be made");
        path = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        // With an error code the removal reports failure without throwing, which matters in a
        // destructor that may run during another exception.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }

    fs::path path;
};

// Runs the command within the folder, discards its output and waits for it to end. The words are
// taken by value because the argument list needs writable characters.
void Run(std::vector<std::string> command, const fs::path& folder) {
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only the child changes its folder; the working folder of this process, which all threads
    // share, stays as it is.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    // The call returns the error number itself, so the message is made from that and not from
    // errno.
    const int failure = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure) throw std::runtime_error(std::string("The KTX2 transcoder cannot run: ") + std::strerror(failure));

    // This bounds processor time, not elapsed time. A child that exceeds it is killed, which shows
    // as a nonzero status below.
    const rlimit limit{kProcessorSeconds, kProcessorSeconds};
    prlimit(child, RLIMIT_CPU, &limit, nullptr);
    int status = 0;
    // A signal can interrupt the wait, which then has to be resumed or the child would be left
    // uncollected.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (status != 0) throw std::runtime_error("The KTX2 texture is damaged");
}

}  // namespace

// Asking for a whole header, not just the magic, lets the decoder copy one without another check.
bool IsKtx2(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof(Header) && std::memcmp(bytes.data(), kMagic, sizeof(Header::magic)) == 0;
}

fs::path Ktx2Transcoder(const fs::path& npmFolder) {
#ifdef __aarch64__
    return npmFolder / "basisu/bin/linux/arm64/basisu";
#else
    return npmFolder / "basisu/bin/linux/x64/basisu";
#endif
}

Bitmap DecodeKtx2(std::span<const std::uint8_t> bytes, const fs::path& transcoder) {
    if (!IsKtx2(bytes)) throw std::runtime_error("The texture is not KTX2");
    Header header;
    std::memcpy(&header, bytes.data(), sizeof header);
    // A layer count of 0 marks a texture that is not an array, so both 0 and 1 pass. A cube map
    // has six faces and is refused.
    if (header.width > kLargestSide || header.height > kLargestSide || header.layers > 1 || header.faces != 1) {
        throw std::runtime_error("The KTX2 texture is too large or is not a single picture");
    }

    const ScratchFolder folder;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program starts.
    std::ofstream(folder.path / "in.ktx2", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    // The program writes a picture for every GPU format, unless it is held to ETC1. That is far quicker, and exact
    // for an opaque ETC1S texture.
    const bool isOpaqueEtc1 = header.scheme == kBasisLzScheme && header.descriptorLength == kOneSampleDescriptorLength;
    // The path is made absolute because the child has already moved to the scratch folder when it
    // is started.
    std::vector<std::string> command{fs::absolute(transcoder), "-unpack", "-no_ktx", "in.ktx2"};
    if (isOpaqueEtc1) command.push_back("-etc1_only");
    Run(std::move(command), folder.path);

    const std::string wanted = isOpaqueEtc1 ? "in_unpacked_rgb_ETC1_RGB_0_" : "in_unpacked_rgba_ASTC_RGBA_0_";
    for (const fs::path& file : fs::directory_iterator(folder.path)) {
        // The folder also holds the input and possibly pictures in other formats, which are passed
        // over.
        if (!file.filename().string().starts_with(wanted)) continue;
        std::vector<std::uint8_t> picture(fs::file_size(file));
        std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(picture.data()), picture.size());
        return DecodeImage(picture);
    }
    // Reached when the program reported success but left no picture of the expected name.
    throw std::runtime_error("The KTX2 texture is damaged");
}

}  // namespace Mirrorling
