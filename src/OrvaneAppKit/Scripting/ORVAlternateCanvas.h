#pragma once

// The scripting base of the two classes that stand for a drawing canvas (an alternate, and a
// variant through its primary alternate): the canvas metrics (baseline, capline, the margins and
// the rotation anchor, per master weight) and the canvas's layers as elements, last stored first.

#include "OrvaneAppKit/Scripting/ORVFacade.h"

namespace OrvaneCore {
class AlternateModel;
}

namespace OrvaneAppKit {

class ORVAlternateCanvas : public ORVFacade {
public:
    using ScriptValue = KQFileScripting::ScriptValue;
    using ORVFacade::ORVFacade;

    // The metric keys in declaration order.
    enum class MetricKey {
        baseline,
        capline,
        leftMargin,
        leftMarginUltralight,
        leftMarginBlack,
        leftMarginVaries,
        rightMargin,
        rightMarginUltralight,
        rightMarginBlack,
        rightMarginVaries,
        rotationAnchorX,
        rotationAnchorXUltralight,
        rotationAnchorXBlack,
        rotationAnchorY,
        rotationAnchorYUltralight,
        rotationAnchorYBlack,
        rotationAnchorVaries,
        rotationAnchorPlaced,
    };
    static const std::vector<std::pair<MetricKey, std::string>>& metricKeys();

    static const KQFileScripting::ScriptClass& classTable();

    // The alternate whose canvas this is; none when it is gone.
    virtual std::shared_ptr<OrvaneCore::AlternateModel> canvasAlternate() const = 0;
    // The noun of the error a set reports when the canvas alternate is missing.
    virtual std::string missingObjectNoun() const = 0;

    ScriptValue metricValue(MetricKey key) const;
    void setMetricValue(MetricKey key, const ScriptValue& value);

    std::vector<std::shared_ptr<KQFileScripting::ScriptObject>> layers();
};

} // namespace OrvaneAppKit
