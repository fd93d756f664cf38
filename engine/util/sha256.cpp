/*
 * Hashes the bytes in one go with Nettle and spells the 32-byte digest as 64 lower case hex
 * digits.
 */
#include "engine/util/sha256.h"

#include <nettle/sha2.h>

namespace engine {

std::string Sha256Hex(std::string_view bytes) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, SHA256_DIGEST_SIZE, digest);
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * SHA256_DIGEST_SIZE);
    for (uint8_t byte : digest) {
        // High half first: 0xA7 becomes "a", then "7".
        hex += DIGITS[byte >> 4];
        hex += DIGITS[byte & 0xf];
    }
    return hex;
}

}  // namespace engine
