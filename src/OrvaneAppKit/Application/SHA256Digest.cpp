/*
 * Turns a byte string into its SHA-256 digest and writes a digest as hexadecimal text. The full
 * 64-byte blocks are fed straight from the input, then a padded copy of the remaining bytes, with
 * an eight-word state carrying the result from block to block. Blocks must go in order, since each
 * one starts from the state the previous one left. Just the tail is copied, and it is shorter than
 * 64 bytes before padding.
 */
#include "OrvaneAppKit/Application/SHA256Digest.h"

#include <vector>

namespace OrvaneAppKit {

namespace {

constexpr std::array<std::uint32_t, 64> sha256RoundConstants {0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5,
    0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3,
    0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc,
    0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
    0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13,
    0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3,
    0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5,
    0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208,
    0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::uint32_t sha256Rotate(std::uint32_t value, int count)
{
    // The count must stay between 1 and 31, as a shift by 32 is undefined; the calls here use 2 to
    // 25.
    return (value >> count) | (value << (32 - count));
}

void sha256Block(std::array<std::uint32_t, 8>& state, const std::uint8_t* block)
{
    std::array<std::uint32_t, 64> words {};
    // Words are read big-endian whatever the host's byte order: the bytes 61 62 63 80 become
    // 0x61626380.
    for (std::size_t index = 0; index < 16; ++index)
        words[index] = (std::uint32_t(block[index * 4]) << 24) | (std::uint32_t(block[index * 4 + 1]) << 16)
            | (std::uint32_t(block[index * 4 + 2]) << 8) | std::uint32_t(block[index * 4 + 3]);
    for (std::size_t index = 16; index < 64; ++index) {
        const auto w15 = words[index - 15];
        const auto w2 = words[index - 2];
        const auto s0 = sha256Rotate(w15, 7) ^ sha256Rotate(w15, 18) ^ (w15 >> 3);
        const auto s1 = sha256Rotate(w2, 17) ^ sha256Rotate(w2, 19) ^ (w2 >> 10);
        words[index] = words[index - 16] + s0 + words[index - 7] + s1;
    }
    // This is a copy, so state keeps its incoming values for the additions at the end.
    auto [a, b, c, d, e, f, g, h] = state;
    for (std::size_t index = 0; index < 64; ++index) {
        const auto s1 = sha256Rotate(e, 6) ^ sha256Rotate(e, 11) ^ sha256Rotate(e, 25);
        const auto choice = (e & f) ^ (~e & g);
        const auto t1 = h + s1 + choice + sha256RoundConstants[index] + words[index];
        const auto s0 = sha256Rotate(a, 2) ^ sha256Rotate(a, 13) ^ sha256Rotate(a, 22);
        const auto majority = (a & b) ^ (a & c) ^ (b & c);
        const auto t2 = s0 + majority;
        // The shift starts at h so that each register is read before it is overwritten: e needs
        // the old d, which the next line replaces.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    const std::array<std::uint32_t, 8> added {a, b, c, d, e, f, g, h};
    for (std::size_t index = 0; index < 8; ++index)
        state[index] += added[index];
}

} // namespace

SHA256Digest SHA256Digest::of(std::string_view data)
{
    std::array<std::uint32_t, 8> state {
        0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
    const std::size_t whole = data.size() / 64 * 64;
    for (std::size_t offset = 0; offset < whole; offset += 64)
        sha256Block(state, bytes + offset);
    // The tail, the one bit, zeros and the length in bits fill one or two last blocks.
    std::vector<std::uint8_t> tail(bytes + whole, bytes + data.size());
    tail.push_back(0x80);
    // Zeros run until eight bytes of the block remain for the length. Three input bytes grow to 4,
    // then 56, then 64, one block; 60 grow to 61, then 120, then 128, two blocks.
    while (tail.size() % 64 != 56)
        tail.push_back(0);
    const std::uint64_t bits = static_cast<std::uint64_t>(data.size()) * 8;
    // The length goes in most significant byte first; three input bytes are 24 bits, so the last
    // byte is 0x18.
    for (int shift = 56; shift >= 0; shift -= 8)
        tail.push_back(static_cast<std::uint8_t>(bits >> shift));
    for (std::size_t offset = 0; offset < tail.size(); offset += 64)
        sha256Block(state, tail.data() + offset);
    SHA256Digest digest;
    for (std::size_t index = 0; index < 8; ++index)
        for (std::size_t byte = 0; byte < 4; ++byte)
            digest.bytes[index * 4 + byte] = static_cast<std::uint8_t>(state[index] >> (24 - 8 * byte));
    return digest;
}

std::string SHA256Digest::hex() const
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(64);
    for (const auto byte : bytes) {
        // The high half comes first, so 0x0f gives "0f".
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0xf]);
    }
    return text;
}

} // namespace OrvaneAppKit
