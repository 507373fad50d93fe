// Where in its cycle a wave starts at the left edge of its box. The phases follow one another in
// declaration order, one per quarter cycle, wrapping after rising; y grows downward, so the crest
// is the top of the box.
#pragma once

#include "platform/foundation/Codable.h"
#include "platform/foundation/RawIntegerEnum.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace OrvaneCore {

enum class WavePhase { crest = 0, falling = 1, trough = 2, rising = 3 };

inline constexpr std::array allWavePhases {
    WavePhase::crest, WavePhase::falling, WavePhase::trough, WavePhase::rising};

constexpr int rawValue(WavePhase phase)
{
    return static_cast<int>(phase);
}
// 0 to 3; nothing for any other integer.
constexpr std::optional<WavePhase> wavePhaseFromRawValue(std::int64_t raw)
{
    return platform::fromRawInteger(raw, WavePhase::rising);
}

std::string_view displayName(WavePhase phase);

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::WavePhase> {
    std::size_t operator()(OrvaneCore::WavePhase phase) const noexcept
    {
        return std::hash<int> {}(OrvaneCore::rawValue(phase));
    }
};

// The raw integer; any other integer fails to read (dataCorrupted).
template<> struct platform::Coding<OrvaneCore::WavePhase> {
    static void encode(Encoder& encoder, const OrvaneCore::WavePhase& value);
    static OrvaneCore::WavePhase decode(const Decoder& decoder);
};
