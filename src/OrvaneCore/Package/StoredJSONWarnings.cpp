// The scan for stored JSON fields that do not read (they show defaults until edited) and for
// proxies that name an alternate of another variant.

#include "OrvaneCore/Document/GuideLine.h"
#include "OrvaneCore/Document/ImportAttribution.h"
#include "OrvaneCore/Document/InstancePlacement.h"
#include "OrvaneCore/Document/ProxyLayerOverride.h"
#include "OrvaneCore/Document/SlashGeometry.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Package/StoredJSONProblem.h"
#include "OrvaneCore/Values/PresentationContext.h"

#include <map>

namespace OrvaneCore {

namespace {

// The values the checks decode are kept in the decode cache: a document is checked as it is opened,
// and the compile that follows reads every one of them.
class WarningList {
public:
    template<class T> void check(const std::string& label, const JSONText& text, std::string_view fieldWords)
    {
        if (auto problem = storedJSONProblem<T>(text, DecodedValue::kept)) {
            m_lines.push_back(label + ": the " + std::string(fieldWords) + " data is unreadable (" + *problem
                + "). It shows defaults; editing it will overwrite the stored data.");
        }
    }
    void add(std::string line) { m_lines.push_back(std::move(line)); }
    std::vector<std::string> take() { return std::move(m_lines); }

private:
    std::vector<std::string> m_lines;
};

std::string quoted(std::string_view kind, const std::string& name)
{
    return std::string(kind) + " \u201C" + name + "\u201D";
}

std::string alternateLabel(const AlternateModel& alternate)
{
    const auto variant = alternate.parentVariant();
    const bool separate = !variant || variant->role() == VariantRole::separate;
    return std::string("Variant ") + (separate ? "separate" : "primary") + " alternate";
}

} // namespace

std::vector<std::string> OrvaneModelController::storedJSONWarnings() const
{
    WarningList list;
    for (const auto& shape : m_shapes->all()) {
        const std::string label = quoted("Shape", shape->name());
        list.check<ShapeGeometry>(label, shape->geometryJSON(), "geometry");
        list.check<Paint>(label, shape->fillJSON(), "fill");
        list.check<StrokeStyle>(label, shape->strokeJSON(), "stroke");
        list.check<Knockout>(label, shape->knockoutJSON(), "knockout");
        list.check<PerWeightShapeValues>(label, shape->weightValuesJSON(), "per-weight geometry");
    }
    for (const auto& group : m_groups->all()) {
        const std::string label = quoted("Group", group->name());
        list.check<ColorOverride>(label, group->colourOverrideJSON(), "colour override");
        list.check<Knockout>(label, group->knockoutJSON(), "knockout");
        list.check<PerWeightGroupValues>(label, group->weightValuesJSON(), "per-weight geometry");
    }
    for (const auto& clip : m_clipMasks->all())
        list.check<ColorOverride>("Clipping Group", clip->colourOverrideJSON(), "colour override");
    for (const auto& layer : m_layers->all())
        list.check<Paint>(quoted("Layer", layer->name()), layer->compositePaintJSON(), "composite paint");
    for (const auto& proxy : m_proxies->all()) {
        const std::string label = quoted("Proxy", proxy->name());
        // Checked as the placement the proxy reads, which also accepts the older fit form: a
        // wrongly typed rotation or mirror flag would otherwise show defaults unreported.
        list.check<Weighted<InstancePlacement>>(label, proxy->fitJSON(), "placement");
        list.check<std::map<std::string, Weighted<ProxyLayerOverride>>>(
            label, proxy->layerOverridesJSON(), "layer overrides");
    }
    for (const auto& adornment : m_adornments->all())
        list.check<Weighted<InstancePlacement>>(
            quoted("Adornment", adornment->name()), adornment->placementJSON(), "placement");
    for (const auto& slash : m_slashes->all()) {
        const std::string label = quoted("Slash", slash->name());
        list.check<Weighted<SlashGeometry>>(label, slash->geometryJSON(), "geometry");
        list.check<StrokeStyle>(label, slash->strokeJSON(), "stroke");
        list.check<Knockout>(label, slash->knockoutJSON(), "knockout");
        list.check<Weighted<SlashGeometry>>(label, slash->naturalGeometryJSON(), "natural geometry");
    }
    for (const auto& alternate : m_alternates->all()) {
        const std::string label = alternateLabel(*alternate);
        const auto& fields = alternate->storedFields();
        list.check<Weighted<double>>(label, fields.leftMarginJSON, "left margin");
        list.check<Weighted<double>>(label, fields.rightMarginJSON, "right margin");
        list.check<std::vector<GuideLine>>(label, fields.customGuidesJSON, "guides");
        list.check<Weighted<platform::Point>>(label, fields.rotationAnchorJSON, "rotation anchor");
        list.check<std::vector<std::string>>(label, fields.localeSetJSON, "locale set");
    }
    for (const auto& proxy : m_proxies->all()) {
        const auto alternate = proxy->targetAlternate();
        if (!alternate)
            continue;
        const auto target = proxy->target();
        if (!target || alternate->parentVariant() == target)
            continue;
        list.add("Proxy \u201C" + proxy->name() + "\u201D names an alternate outside its target variant; "
            + "it resolves to the target's primary alternate instead.");
    }
    for (const auto& document : m_documents->all()) {
        const auto& fields = document->storedFields();
        list.check<PresentationContext>("Document settings", fields.presentationJSON, "presentation");
        list.check<ImportAttribution>("Document settings", fields.attributionJSON, "import attribution");
    }
    return list.take();
}

} // namespace OrvaneCore
