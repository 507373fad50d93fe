#include "platform/graphics/Hypot.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct Legs {
    double x = 0;
    double y = 0;
};

std::uint64_t bitsOf(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

std::string hex(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// The neighbour `steps` representable doubles away (towards +inf for positive steps).
double stepped(double value, int steps)
{
    for (; steps > 0; --steps)
        value = std::nextafter(value, std::numeric_limits<double>::infinity());
    for (; steps < 0; ++steps)
        value = std::nextafter(value, -std::numeric_limits<double>::infinity());
    return value;
}

// Pairs that reach every branch of the library's function and the edges between them: raw bit
// patterns (every magnitude, subnormals, NaNs with payloads), legs of like size on both sides of
// the point where the correction changes form, ratios around the one beyond which a leg is
// negligible, the edges of the unscaled range, the special values, and chords of everyday size.
std::vector<Legs> table()
{
    std::mt19937_64 random(20261229);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<int> exponent(-1074, 1023);
    std::vector<Legs> pairs;
    auto add = [&](double x, double y) {
        pairs.push_back({x, y});
        pairs.push_back({-y, x});
    };
    auto signedRandom = [&](double magnitude) { return random() & 1 ? magnitude : -magnitude; };

    for (int i = 0; i < 200000; ++i)
        add(std::bit_cast<double>(random()), std::bit_cast<double>(random()));
    for (int i = 0; i < 200000; ++i)
        add(signedRandom(std::ldexp(1 + unit(random), exponent(random))),
            signedRandom(std::ldexp(1 + unit(random), exponent(random))));
    for (int i = 0; i < 200000; ++i) {
        double larger = std::ldexp(1 + unit(random), exponent(random) / 2);
        add(signedRandom(larger), signedRandom(larger * unit(random)));
    }
    // h <= 2·smaller, where the correction changes form, is smaller/larger = 1/sqrt(3).
    for (int i = 0; i < 100000; ++i) {
        double larger = std::ldexp(1 + unit(random), exponent(random) / 4);
        add(larger, stepped(larger / std::sqrt(3.0), static_cast<int>(random() % 41) - 20));
    }
    for (int i = 0; i < 100000; ++i) {
        double larger = std::ldexp(1 + unit(random), exponent(random));
        add(larger, stepped(larger * 0x1p-54, static_cast<int>(random() % 9) - 4));
    }
    for (double edge : {0x1p511, 0x1p-459, 0x1p-459 * 0x1p54, 0x1p-1022, 0x1p-968}) {
        for (int steps = -3; steps <= 3; ++steps) {
            double leg = stepped(edge, steps);
            for (double other : {0.0, leg, leg * 0.75, leg * 0x1p-53, leg * 0x1p-55, leg * 3, 1.0, 0x1p500})
                add(leg, other);
        }
    }
    const double infinity = std::numeric_limits<double>::infinity();
    const double specials[] = {0.0, -0.0, infinity, -infinity, std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::signaling_NaN(), std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::min(), std::numeric_limits<double>::max(), 1.0, 3.0, 4.0, 0x1p-600};
    for (double a : specials)
        for (double b : specials)
            add(a, b);
    std::uniform_real_distribution<double> coordinate(-1000, 1000);
    for (int i = 0; i < 200000; ++i)
        add(coordinate(random) - coordinate(random),
            i % 8 == 0 ? 0.0 : coordinate(random) - coordinate(random));
    return pairs;
}

// The library is asked at run time, on values the compiler cannot see, so that nothing is folded
// into a correctly rounded constant in its place.
const std::vector<Legs>& pairs()
{
    static const std::vector<Legs> all = table();
    return all;
}

TEST(Hypot, MatchesTheLibraryBitForBit)
{
    int mismatches = 0;
    for (const Legs& legs : pairs()) {
        double expected = std::hypot(legs.x, legs.y);
        double actual = platform::hypot(legs.x, legs.y);
        if (bitsOf(expected) != bitsOf(actual) && ++mismatches <= 10)
            ADD_FAILURE() << "hypot(" << hex(legs.x) << ", " << hex(legs.y) << "): library " << hex(expected)
                          << ", inline " << hex(actual);
    }
    EXPECT_EQ(mismatches, 0) << "of " << pairs().size() << " pairs";
}

#if defined(__SSE2__)
TEST(Hypot, PairsMatchTheLibraryInBothLanes)
{
    const std::vector<Legs>& all = pairs();
    int mismatches = 0;
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        // Neighbours in the table differ in kind, so a lane that needs the library meets one that
        // does not.
        const Legs& first = all[i];
        const Legs& second = all[(i * 7919 + 1) % all.size()];
        double lengths[2];
        platform::hypotPair(_mm_set_pd(second.x, first.x), _mm_set_pd(second.y, first.y), lengths);
        const Legs* lanes[2] = {&first, &second};
        for (int lane = 0; lane < 2; ++lane) {
            double expected = std::hypot(lanes[lane]->x, lanes[lane]->y);
            if (bitsOf(expected) != bitsOf(lengths[lane]) && ++mismatches <= 10)
                ADD_FAILURE() << "lane " << lane << " hypot(" << hex(lanes[lane]->x) << ", "
                              << hex(lanes[lane]->y) << "): library " << hex(expected) << ", pair "
                              << hex(lengths[lane]);
        }
    }
    EXPECT_EQ(mismatches, 0);
}
#endif

} // namespace
