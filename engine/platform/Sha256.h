#pragma once
// SHA-256 and HMAC-SHA-256, used to derive identifiers that never reveal the raw value they come from.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
  public:
    using Digest = std::array<std::uint8_t, 32>;

    // The digest of data.
    static Digest Hash(std::string_view data);
    // HMAC-SHA-256 of message under key.
    static Digest Hmac(std::string_view key, std::string_view message);
    // Lowercase hex of a digest (64 characters).
    static std::string Hex(const Digest& digest);
};

}  // namespace engine
