/*
 * Turns an alternate's stored fields into typed values and back. Getters read m_fields and fall
 * back to a default when the stored text gives no value, while setters pass through the record
 * base's set, setJSON and link helpers. The primary test and the export suffix also depend on the
 * parent variant, which is resolved from its stored identifier on each call, so both must cope
 * with an alternate that has none.
 */
#include "OrvaneCore/Document/AlternateModel.h"

#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Values/LayerColor.h"

#include <algorithm>
#include <cmath>

namespace OrvaneCore {

const FieldTable<AlternateFields>& AlternateModel::fieldTable()
{
    using F = AlternateFields;
    static const FieldTable<F> table {
        field("zOrder", &F::zOrder),
        field("resolvedDirectionRaw", &F::resolvedDirectionRaw),
        jsonField("localeSetJSON", &F::localeSetJSON),
        field("nextLayerColourIndex", &F::nextLayerColourIndex),
        field("baseline", &F::baseline),
        field("capline", &F::capline),
        jsonField("leftMarginJSON", &F::leftMarginJSON),
        jsonField("rightMarginJSON", &F::rightMarginJSON),
        field("marginsLinkedAcrossWeights", &F::marginsLinkedAcrossWeights),
        jsonField("customGuidesJSON", &F::customGuidesJSON),
        jsonField("rotationAnchorJSON", &F::rotationAnchorJSON),
        field("rotationAnchorLinkedAcrossWeights", &F::rotationAnchorLinkedAcrossWeights),
        linkField("parentVariantID", "parentVariant", &F::parentVariantID),
    };
    return table;
}

std::shared_ptr<VariantModel> AlternateModel::parentVariant() const
{
    return resolve<VariantModel>(m_fields.parentVariantID);
}

void AlternateModel::setParentVariant(const std::shared_ptr<VariantModel>& variant)
{
    setParentVariantID(variant ? std::optional(variant->id()) : std::nullopt);
}

AlternateDirection AlternateModel::direction() const
{
    const auto direction = fromRawValue<AlternateDirection>(m_fields.resolvedDirectionRaw);
    return direction.value_or(AlternateDirection::unspecified);
}

void AlternateModel::setDirection(AlternateDirection value)
{
    set(&AlternateFields::resolvedDirectionRaw, std::string(rawValue(value)));
}

std::vector<std::string> AlternateModel::localeSet() const
{
    return readJSON<std::vector<std::string>>(&AlternateFields::localeSetJSON)
        .value_or(std::vector<std::string> {});
}

void AlternateModel::setLocaleSet(std::vector<std::string> codes)
{
    if (codes.empty()) {
        set(&AlternateFields::localeSetJSON, JSONText());
        return;
    }
    // Sorting gives the same codes the same stored text whatever order the caller used, and fixes
    // their order in exportSuffix(). Duplicates are not removed here.
    std::sort(codes.begin(), codes.end());
    setJSON(&AlternateFields::localeSetJSON, codes);
}

Weighted<double> AlternateModel::leftMargin() const
{
    return readJSON<Weighted<double>>(&AlternateFields::leftMarginJSON).value_or(Weighted<double>(0.0));
}

Weighted<double> AlternateModel::rightMargin() const
{
    return readJSON<Weighted<double>>(&AlternateFields::rightMarginJSON).value_or(Weighted<double>(0.0));
}

std::vector<GuideLine> AlternateModel::customGuides() const
{
    return readJSON<std::vector<GuideLine>>(&AlternateFields::customGuidesJSON)
        .value_or(std::vector<GuideLine> {});
}

Weighted<platform::Point> AlternateModel::rotationAnchor() const
{
    if (auto stored = readJSON<Weighted<platform::Point>>(&AlternateFields::rotationAnchorJSON))
        return *stored;
    // The default is worked out on each read and not stored, so until an anchor is set it follows
    // later changes of the margins, baseline and cap line.
    return Weighted<platform::Point>(defaultRotationAnchor());
}

platform::Point AlternateModel::defaultRotationAnchor() const
{
    return {
        (leftMargin().regular + rightMargin().regular) * 0.5, (m_fields.capline + m_fields.baseline) * 0.5};
}

bool AlternateModel::isPrimary() const
{
    auto variant = parentVariant();
    if (!variant)
        return false;
    auto primary = variant->primaryAlternate();
    // Compares addresses, not identifiers. A variant without a primary alternate gives a null
    // pointer, which never equals this, so the answer is false.
    return primary.get() == this;
}

std::string AlternateModel::exportSuffix() const
{
    std::string suffix;
    for (const auto& code : localeSet())
        suffix += "." + code;
    // The direction part comes after the locales and needs a resolvable variant set to both
    // directions: locales ar and he, right to left, then give ".ar.he.rtl". With no locales and no
    // such direction the suffix is empty.
    if (m_fields.resolvedDirectionRaw == "rightToLeft") {
        auto variant = parentVariant();
        if (variant && variant->directionSetting() == VariantDirectionSetting::both)
            suffix += ".rtl";
    }
    return suffix;
}

RGBAColor AlternateModel::nextLayerColour()
{
    const std::int64_t index = m_fields.nextLayerColourIndex;
    const RGBAColor colour = LayerColor::ordered(index);
    // The colour is taken before the index moves, so a call at index 0 uses 0 and stores 1. The
    // addition is unsigned because signed overflow is undefined; after the largest index comes the
    // most negative one.
    setNextLayerColourIndex(static_cast<std::int64_t>(static_cast<std::uint64_t>(index) + 1U));
    return colour;
}

bool isNearlyIdentity(const platform::AffineTransform& t)
{
    // The limit applies to the sum, not to each component: a tx of 6e-10 alone passes, but the
    // same value in both tx and ty adds up to 1.2e-9 and fails.
    const double deviation = std::abs(t.a - 1) + std::abs(t.b) + std::abs(t.c) + std::abs(t.d - 1)
        + std::abs(t.tx) + std::abs(t.ty);
    return deviation < 1e-9;
}

} // namespace OrvaneCore
