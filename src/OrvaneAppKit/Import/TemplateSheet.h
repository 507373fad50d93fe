// The importer's view of a symbol template's sheet: the weight artboards side by side, their
// drawables collected once, the x origin of each artboard aligned with Regular, the canonical
// coordinates shapes are stored in (capline at y = 0), and the metrics the template gives.
#pragma once

#include "OrvaneAppKit/Import/TemplateDrawables.h"
#include "OrvaneCore/Values/Weight.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {
class AlternateModel;
}

namespace OrvaneAppKit {

struct FrameOrigins {
    std::map<OrvaneCore::Weight, double> byWeight;
    friend bool operator==(const FrameOrigins&, const FrameOrigins&) = default;
};

class TemplateSheet {
public:
    TemplateSheet(const TemplateDocument& doc, const TemplateStyleRules::Rules& rules);

    double baselineY() const { return m_baselineY; }
    double caplineY() const { return m_caplineY; }
    const std::vector<std::string>& warnings() const { return m_warnings; }

    const std::optional<std::vector<TemplateDrawable>>& sheetDrawables(OrvaneCore::Weight weight);
    const std::optional<std::vector<TemplateDrawable>>& canonicalDrawables(OrvaneCore::Weight weight);
    const FrameOrigins& origins();
    // Ultralight and Black with their canonical drawables when the primary is Regular.
    std::map<OrvaneCore::Weight, std::vector<TemplateDrawable>> otherMasterDrawables(
        OrvaneCore::Weight primary);

    // Baseline, capline, margins and rotation anchor, overwriting what the alternate held.
    void writeMetrics(OrvaneCore::AlternateModel& alternate);

    static std::string artboardID(OrvaneCore::Weight weight);

private:
    std::optional<double> originX(OrvaneCore::Weight weight) const;
    std::optional<double> marginCentre(OrvaneCore::Weight weight) const;
    std::optional<double> inkMidX(OrvaneCore::Weight weight);

    const TemplateDocument& m_doc;
    const TemplateStyleRules::Rules& m_rules;
    double m_baselineY = 696;
    double m_caplineY = 625.541;
    std::vector<std::string> m_warnings;
    std::map<OrvaneCore::Weight, std::optional<std::vector<TemplateDrawable>>> m_sheetCache;
    std::map<OrvaneCore::Weight, std::optional<std::vector<TemplateDrawable>>> m_canonicalCache;
    std::optional<FrameOrigins> m_origins;
};

} // namespace OrvaneAppKit
