#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The part of a packed asset file that the loader script beside it names. Throws when the script doesn't name it.
std::vector<std::uint8_t> UnpackAsset(const std::string& packedFile, const std::string& loaderScript,
                                      std::string_view name);

/// Turns the face geometry's description (a binary protocol buffer) into the JSON that the head scan reads: the
/// canonical positions of the landmarks that fit a face, in centimetres, with their weights. Throws on a malformed one.
std::string FaceGeometryJson(const std::vector<std::uint8_t>& description);
