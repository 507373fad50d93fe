#include "vector-scene/VectorGradient.h"

#include "platform/foundation/RawValueEnum.h"

#include <array>
#include <utility>

template<> struct platform::RawValueCases<KQVectorScene::VectorGradientKind> {
    static constexpr std::string_view typeName = "VectorGradientKind";
    static constexpr std::array cases {
        std::pair {KQVectorScene::VectorGradientKind::linear, std::string_view("linear")},
        std::pair {KQVectorScene::VectorGradientKind::radial, std::string_view("radial")},
    };
};

template<> struct platform::RawValueCases<KQVectorScene::VectorGradientUnits> {
    static constexpr std::string_view typeName = "VectorGradientUnits";
    static constexpr std::array cases {
        std::pair {KQVectorScene::VectorGradientUnits::userSpaceOnUse, std::string_view("userSpaceOnUse")},
        std::pair {
            KQVectorScene::VectorGradientUnits::objectBoundingBox, std::string_view("objectBoundingBox")},
    };
};

template<> struct platform::RawValueCases<KQVectorScene::VectorSpreadMethod> {
    static constexpr std::string_view typeName = "VectorSpreadMethod";
    static constexpr std::array cases {
        std::pair {KQVectorScene::VectorSpreadMethod::pad, std::string_view("pad")},
        std::pair {KQVectorScene::VectorSpreadMethod::reflect, std::string_view("reflect")},
        std::pair {KQVectorScene::VectorSpreadMethod::repeat, std::string_view("repeat")},
    };
};

namespace KQVectorScene {

std::string_view rawValue(VectorGradientKind kind)
{
    return platform::rawValue(kind);
}
std::string_view rawValue(VectorGradientUnits units)
{
    return platform::rawValue(units);
}
std::string_view rawValue(VectorSpreadMethod spread)
{
    return platform::rawValue(spread);
}

std::optional<VectorGradientKind> vectorGradientKind(std::string_view raw)
{
    return platform::fromRawValue<VectorGradientKind>(raw);
}
std::optional<VectorGradientUnits> vectorGradientUnits(std::string_view raw)
{
    return platform::fromRawValue<VectorGradientUnits>(raw);
}
std::optional<VectorSpreadMethod> vectorSpreadMethod(std::string_view raw)
{
    return platform::fromRawValue<VectorSpreadMethod>(raw);
}

} // namespace KQVectorScene
