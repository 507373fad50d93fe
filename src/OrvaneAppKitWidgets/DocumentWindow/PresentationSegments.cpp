/*
 * Maps between segment indices and the weight, render mode and scale of a presentation. The name
 * tables supply image, label and tooltip, while the value lists from OrvaneCore decide which index
 * stands for which value, so each pair has to keep the same order and length. selectedSegment()
 * turns a value into its index, and presentationChoosing() turns an index back into a value.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/PresentationSegments.h"

#include "OrvaneCore/Values/RenderMode.h"
#include "OrvaneCore/Values/Scale.h"
#include "OrvaneCore/Values/Weight.h"

#include <algorithm>
#include <array>

namespace OrvaneAppKitWidgets {

namespace {

struct SegmentNames {
    const char* image;
    const char* label;
};

// Entry n names the value at position n of allWeights; reordering one without the other would put
// labels on the wrong values.
constexpr std::array<SegmentNames, 3> weightNames {{
    {"weight.ultralight", "Ultralight"},
    {"weight.regular", "Regular"},
    {"weight.black", "Black"},
}};
constexpr std::array<SegmentNames, 4> modeNames {{
    {"color.monochrome", "Monochrome"},
    {"color.hierarchical", "Hierarchical"},
    {"color.palette", "Palette"},
    {"color.multicolor", "Multicolor"},
}};
constexpr std::array<SegmentNames, 3> sizeNames {{
    {"s.square", "Small"},
    {"m.square", "Medium"},
    {"l.square", "Large"},
}};

// The first digit key of each control's run of keys: 1 to 3, 4 to 7, 8, 9 and 0.
int firstDigit(PresentationControl control)
{
    switch (control) {
    case PresentationControl::weight:
        return 1;
    case PresentationControl::renderMode:
        return 4;
    case PresentationControl::size:
        return 8;
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return 1;
}

template<std::size_t N>
std::vector<PresentationSegment> segments(const std::array<SegmentNames, N>& names, int digit)
{
    std::vector<PresentationSegment> made;
    for (std::size_t index = 0; index < N; ++index) {
        std::string tip = names[index].label;
        tip += " (";
        // Modulo 10 turns the tenth key into 0: for size, index 1 gives 1 + 8 = 9, and index 2
        // gives 10 % 10 = 0, so the last tooltip reads "Large (0)".
        tip += std::to_string((static_cast<int>(index) + digit) % 10);
        tip += ')';
        made.push_back({names[index].image, names[index].label, std::move(tip)});
    }
    return made;
}

// Gives the value's index in its list, or -1 when the list does not hold it.
template<class Value, std::size_t N> int position(const std::array<Value, N>& cases, Value value)
{
    const auto found = std::ranges::find(cases, value);
    return found == cases.end() ? -1 : static_cast<int>(found - cases.begin());
}

// Writes the target only for a valid index, so false means it is unchanged. The negative test
// comes before the cast to size_t, which would turn -1 into a huge index.
template<class Value, std::size_t N> bool assign(const std::array<Value, N>& cases, int index, Value& target)
{
    if (index < 0 || index >= static_cast<int>(N))
        return false;
    target = cases[static_cast<std::size_t>(index)];
    return true;
}

} // namespace

std::vector<PresentationSegment> presentationSegments(PresentationControl control)
{
    switch (control) {
    case PresentationControl::weight:
        return segments(weightNames, firstDigit(control));
    case PresentationControl::renderMode:
        return segments(modeNames, firstDigit(control));
    case PresentationControl::size:
        return segments(sizeNames, firstDigit(control));
    }
    return {};
}

int selectedSegment(PresentationControl control, const OrvaneCore::PresentationContext& presentation)
{
    switch (control) {
    case PresentationControl::weight:
        return position(OrvaneCore::allWeights, presentation.weight);
    case PresentationControl::renderMode:
        return position(OrvaneCore::allRenderModes, presentation.renderMode);
    case PresentationControl::size:
        return position(OrvaneCore::allCases<OrvaneCore::Scale>(), presentation.scale);
    }
    return -1;
}

// The presentation is taken by value, so the change is made to a copy and the caller's stays
// untouched. For renderMode and index 2, only the render mode is replaced, by the third entry of
// allRenderModes.
std::optional<OrvaneCore::PresentationContext> presentationChoosing(
    PresentationControl control, int index, OrvaneCore::PresentationContext presentation)
{
    bool assigned = false;
    switch (control) {
    case PresentationControl::weight:
        assigned = assign(OrvaneCore::allWeights, index, presentation.weight);
        break;
    case PresentationControl::renderMode:
        assigned = assign(OrvaneCore::allRenderModes, index, presentation.renderMode);
        break;
    case PresentationControl::size:
        assigned = assign(OrvaneCore::allCases<OrvaneCore::Scale>(), index, presentation.scale);
        break;
    }
    if (!assigned)
        return std::nullopt;
    return presentation;
}

} // namespace OrvaneAppKitWidgets
