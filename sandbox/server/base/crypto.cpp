/*
 * Wraps OpenSSL's random numbers, digests, HMAC and PBKDF2, and builds HS256 tokens on top. The
 * inner helpers pass raw bytes around; the public functions turn them into hexadecimal or, for
 * tokens, into base64url without padding. MakeJwt and ReadJwt both compute the signature over the
 * encoded header and claims, so a token is checked by making its signature again.
 */
#include "base/crypto.h"

#include <fmt/core.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>

namespace Sandbox {
namespace {

constexpr int PasswordRounds = 10'000;
constexpr std::string_view JwtHeader = R"({"alg":"HS256","typ":"JWT"})";

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Writable(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

std::string Hex(std::string_view bytes) {
    std::string text;
    for (unsigned char byte : bytes) text += fmt::format("{:02x}", byte);
    return text;
}

std::string Digest(const EVP_MD* kind, std::string_view data) {
    std::string digest(EVP_MD_get_size(kind), '\0');
    if (!EVP_Digest(data.data(), data.size(), Writable(digest), nullptr, kind, nullptr)) {
        throw std::runtime_error("Cannot compute a digest");
    }
    return digest;
}

std::string Hmac(std::string_view secret, std::string_view data) {
    std::string digest(EVP_MD_get_size(EVP_sha256()), '\0');
    if (!HMAC(EVP_sha256(), secret.data(), int(secret.size()), Bytes(data), data.size(), Writable(digest), nullptr)) {
        throw std::runtime_error("Cannot compute a signature");
    }
    return digest;
}

std::string ToBase64Url(std::string_view bytes) {
    // A 32-byte digest needs 44 characters, plus one for the zero that EVP_EncodeBlock adds at the
    // end; without its padding it becomes 43.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Writable(text), Bytes(bytes), int(bytes.size())));
    std::ranges::replace(text, '+', '-');
    std::ranges::replace(text, '/', '_');
    std::erase(text, '=');
    return text;
}

std::string FromBase64Url(std::string text) {
    // Taken before padding is added: 43 characters carry 32 bytes. The decoder counts the padding
    // as data and puts out 33, so the result is cut back to this size.
    const size_t size = text.size() * 3 / 4;
    std::ranges::replace(text, '-', '+');
    std::ranges::replace(text, '_', '/');
    text.resize((text.size() + 3) / 4 * 4, '=');
    std::string bytes(text.size(), '\0');
    EVP_DecodeBlock(Writable(bytes), Bytes(text), int(text.size()));
    bytes.resize(size);
    return bytes;
}

}  // namespace

std::string RandomHex(size_t bytes) {
    std::string random(bytes, '\0');
    if (RAND_bytes(Writable(random), int(bytes)) != 1) throw std::runtime_error("No random numbers are available");
    return Hex(random);
}

std::string RandomUuid() {
    // 15 random bytes give 30 digits; the fixed 4 (version) and a (variant) bring them to the 32
    // of a random UUID.
    const std::string hex = RandomHex(15);
    return fmt::format("{}-{}-4{}-a{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 3), hex.substr(15, 3),
                       hex.substr(18));
}

std::string Md5(std::string_view data) {
    return Hex(Digest(EVP_md5(), data));
}

std::string Sha256(std::string_view data) {
    return Hex(Digest(EVP_sha256(), data));
}

std::string Sign(std::string_view secret, std::string_view data) {
    return Hex(Hmac(secret, data));
}

std::string HashPassword(std::string_view password, std::string_view salt) {
    std::string hash(EVP_MD_get_size(EVP_sha256()), '\0');
    // The result depends on the salt, the rounds and the digest, so changing any of them makes
    // earlier hashes stop matching.
    if (!PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), Bytes(salt), int(salt.size()), PasswordRounds,
                           EVP_sha256(), int(hash.size()), Writable(hash))) {
        throw std::runtime_error("Cannot hash a password");
    }
    return Hex(hash);
}

bool SameSecret(std::string_view a, std::string_view b) {
    // The comparison reads a.size() bytes from both, so the lengths must be equal first.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string MakeJwt(std::string_view secret, std::string_view claims) {
    const std::string content = ToBase64Url(JwtHeader) + "." + ToBase64Url(claims);
    return content + "." + ToBase64Url(Hmac(secret, content));
}

std::optional<std::string> ReadJwt(std::string_view secret, std::string_view token) {
    // Base64url has no dots, so the last one parts the signature from the signed text: in h.c.s
    // that text is h.c and the claims are c.
    const size_t lastDot = token.rfind('.');
    if (lastDot == std::string_view::npos) return std::nullopt;
    const std::string_view content = token.substr(0, lastDot);
    // The signature is checked before the claims are decoded, so nothing from a token signed with
    // another secret is returned.
    if (!SameSecret(token.substr(lastDot + 1), ToBase64Url(Hmac(secret, content)))) return std::nullopt;
    return FromBase64Url(std::string(content.substr(content.find('.') + 1)));
}

}  // namespace Sandbox
