// The resolution part of the PNG export panel: a DPI field and a label with the pixel size the
// current alternate's ink comes out at, or a hint when there is no ink or the field holds no usable
// resolution. Main thread.
#pragma once

#include "OrvaneAppKit/Export/ExportPanelControls.h"
#include "platform/graphics/Size.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneAppKit {

class PNGExportAccessoryController final {
public:
    static constexpr double minimumDPI = 1;
    static constexpr double maximumDPI = 1200;

    PNGExportAccessoryController(std::optional<platform::Size> pointSize, double dpi);
    PNGExportAccessoryController(const PNGExportAccessoryController&) = delete;
    PNGExportAccessoryController& operator=(const PNGExportAccessoryController&) = delete;

    const std::optional<platform::Size>& pointSize() const { return m_pointSize; }
    const std::shared_ptr<ExportTextField>& dpiField() const { return m_dpiField; }
    const std::shared_ptr<ExportLabel>& pixelLabel() const { return m_pixelLabel; }

    // "Resolution (DPI):" with the field, then the pixel label alone.
    std::vector<ExportPanelRow> accessoryRows() const;
    void updatePixelLabel();
    // The field's number, limited to 1–1200; none for text that is not wholly one decimal number
    // (spaces and tabs around it aside) or for a value not above 0.
    std::optional<double> parsedDPI() const;
    void controlTextDidChange() { updatePixelLabel(); }

    // 144 for a whole number, the shortest decimal text otherwise (72.5).
    static std::string formatDPI(double dpi);
    // ceil(points × dpi ÷ 72) per side.
    static platform::Size pixelSize(platform::Size points, double dpi);

private:
    std::optional<platform::Size> m_pointSize;
    std::shared_ptr<ExportTextField> m_dpiField;
    std::shared_ptr<ExportLabel> m_pixelLabel;
};

} // namespace OrvaneAppKit
