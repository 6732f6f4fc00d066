#pragma once

#include <filesystem>

#include "platform/image/bitmap.h"

namespace Mirrorling {

bool IsKtx2(std::span<const std::uint8_t> bytes);

/// The Basis Universal program for this processor, within the folder of the pinned archives.
std::filesystem::path Ktx2Transcoder(const std::filesystem::path& npmFolder);

/// Unpacks the largest level by running `transcoder`, which takes tens of milliseconds: keep it off the main thread.
/// Throws with the reason.
Bitmap DecodeKtx2(std::span<const std::uint8_t> bytes, const std::filesystem::path& transcoder);

}  // namespace Mirrorling
