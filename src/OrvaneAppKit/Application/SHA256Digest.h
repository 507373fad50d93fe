#pragma once

// The SHA-256 digest (FIPS 180-4) of a byte string, as 64 lower-case hexadecimal digits: how
// shipped sample scripts and their installed copies are compared.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace OrvaneAppKit {

struct SHA256Digest {
    std::array<std::uint8_t, 32> bytes {};

    static SHA256Digest of(std::string_view data);
    // Two lower-case hexadecimal digits per byte, without separators.
    std::string hex() const;

    friend bool operator==(const SHA256Digest&, const SHA256Digest&) = default;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::SHA256Digest> {
    std::size_t operator()(const OrvaneAppKit::SHA256Digest& digest) const noexcept
    {
        std::size_t value = 0;
        for (int index = 0; index < 8; ++index)
            value = (value << 8) | digest.bytes[static_cast<std::size_t>(index)];
        return value;
    }
};
