/*
 * Decides whether a text shape still keeps its styling in an older arrangement, and writes a
 * string and styling in the present one. In that arrangement Regular alone holds the styling, no
 * weight holds rich text data, and text overrides repeat Regular's string, font family and size.
 */
#include "OrvaneCore/Shape/ShapeModelTextStyling.h"

#include "OrvaneCore/Document/DecodeCache.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Values/JSONForm.h"

#include <array>

namespace OrvaneCore {

namespace {

constexpr std::array<Weight, 2> overrideWeights {Weight::ultralight, Weight::black};

// Regular's text as stored; nothing when the text does not read or is of another kind.
std::optional<TextGeometry> storedBaseText(const ShapeModel& shape)
{
    const auto stored = decodeCachedJSON<ShapeGeometry>(shape.geometryJSON());
    if (!stored)
        return std::nullopt;
    if (const auto* text = stored->as<TextGeometry>())
        return *text;
    return std::nullopt;
}

// The result points into the set passed in, so callers keep that set in a local while they use it.
const TextGeometry* overrideText(const PerWeightShapeValues& values, Weight weight)
{
    const auto& value = values.value(weight);
    return value ? value->geometry.as<TextGeometry>() : nullptr;
}

} // namespace

bool needsTextStylingMigration(const ShapeModel& shape)
{
    const auto base = storedBaseText(shape);
    if (!base)
        return false;
    if (base->richTextData)
        return true;
    const PerWeightShapeValues values = shape.weightValues();
    for (Weight weight : overrideWeights) {
        const auto* text = overrideText(values, weight);
        if (text && text->richTextData)
            return true;
    }
    // Styling on Regular settles the matter once no weight has rich text. Without it, a text
    // override is enough to ask for migration, while plain text with no such override is not.
    if (base->styling)
        return false;
    for (Weight weight : overrideWeights) {
        if (overrideText(values, weight))
            return true;
    }
    return false;
}

void setTextStringAndStyling(ShapeModel& shape, const std::string& string, const TextStyling& styling)
{
    auto base = storedBaseText(shape);
    if (!base)
        return;
    base->string = string;
    base->styling = styling;
    base->richTextData.reset();
    const ShapeGeometry regular = ShapeGeometry::text(*base);
    // Checked first, so that the overrides do not take a string that Regular then refuses.
    if (!hasJSONForm(regular))
        return;
    shape.setGeometry(regular);

    // Read after Regular is stored, so that the overrides edited here are the ones that store left
    // behind.
    PerWeightShapeValues values = shape.weightValues();
    for (Weight weight : overrideWeights) {
        auto value = values.value(weight);
        if (!value)
            continue;
        auto* text = value->geometry.as<TextGeometry>();
        if (!text)
            continue;
        text->string = string;
        text->fontFamily = base->fontFamily;
        text->fontSize = base->fontSize;
        text->styling.reset();
        text->richTextData.reset();
        values.set(std::move(value), weight);
    }
    shape.setWeightValues(values);
}

} // namespace OrvaneCore
