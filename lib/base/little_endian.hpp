/*
 * Reads little-endian unsigned integers from raw bytes one at a time, so the result does not
 * depend on the host's byte order or on alignment.
 */
#pragma once

#include <cstdint>

namespace talvenor::base {

inline std::uint16_t little_endian_16(const char* at) {
  // Unsigned bytes keep values above 0x7F from sign-extending into the shifted result.
  const auto* bytes = reinterpret_cast<const unsigned char*>(at);
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline std::uint32_t little_endian_32(const char* at) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(at);
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) |
         (static_cast<std::uint32_t>(bytes[3]) << 24);
}

}  // namespace talvenor::base
