/*
 * Works out the pixel size a PNG will have from a size in points and the text of a DPI field, and
 * words the result for a label. An edit reaches updatePixelLabel through the callback set in the
 * constructor, which reads the text again with parsedDPI and hands the number to pixelSize. No
 * parsed value is stored, so the field's text is the one source of the resolution.
 */
#include "OrvaneAppKit/Export/PNGExportAccessoryController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace OrvaneAppKit {

PNGExportAccessoryController::PNGExportAccessoryController(
    std::optional<platform::Size> pointSize, double dpi)
    : m_pointSize(pointSize)
    , m_dpiField(std::make_shared<ExportTextField>(formatDPI(dpi)))
    , m_pixelLabel(std::make_shared<ExportLabel>())
{
    m_dpiField->objectName = "dpiField";
    m_pixelLabel->objectName = "pixelLabel";
    m_pixelLabel->secondary = true;
    m_pixelLabel->small = true;
    // The field outlives no controller: both live in the panel's retained list and rows.
    m_dpiField->textDidChange = [this] { controlTextDidChange(); };
    // The field got its text before the callback was set, so the first label has to be made here.
    updatePixelLabel();
}

std::vector<ExportPanelRow> PNGExportAccessoryController::accessoryRows() const
{
    return {{{std::make_shared<ExportLabel>("Resolution (DPI):"), m_dpiField}}, {{m_pixelLabel}}};
}

std::string PNGExportAccessoryController::formatDPI(double dpi)
{
    const double whole = std::round(dpi);
    // The size check guards the cast: int64 ends near 9.22e18, and converting a double beyond that
    // is undefined.
    if (dpi == whole && std::abs(whole) < 9.2e18)
        return std::to_string(static_cast<std::int64_t>(whole));
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, dpi).ptr;
    return std::string(buffer, end);
}

std::optional<double> PNGExportAccessoryController::parsedDPI() const
{
    std::string_view text = m_dpiField->text();
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    // from_chars takes no leading "+", which a decimal reading does.
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    // Reading ignores the locale and stops at the first foreign character, so the end check
    // refuses "72dpi"; a number too large for a double comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // from_chars also reads "inf" and "nan", hence the finite test.
    if (!std::isfinite(value) || !(value > 0))
        return std::nullopt;
    // Zero was refused above, while 0.5 is raised to 1 and 5000 lowered to 1200.
    return std::clamp(value, minimumDPI, maximumDPI);
}

platform::Size PNGExportAccessoryController::pixelSize(platform::Size points, double dpi)
{
    const double scale = dpi / 72;
    // Rounding up keeps a partly covered pixel: 100.2 points at 144 DPI give 200.4, so 201.
    return {std::ceil(points.width * scale), std::ceil(points.height * scale)};
}

void PNGExportAccessoryController::updatePixelLabel()
{
    if (!m_pointSize) {
        m_pixelLabel->setText("No exportable artwork in the current variant.");
        return;
    }
    const auto dpi = parsedDPI();
    if (!dpi) {
        m_pixelLabel->setText("Enter a resolution between 1 and 1200 DPI.");
        return;
    }
    const auto pixels = pixelSize(*m_pointSize, *dpi);
    std::string text = std::to_string(static_cast<std::int64_t>(pixels.width));
    text += " \u00d7 ";
    text += std::to_string(static_cast<std::int64_t>(pixels.height));
    text += " pixels";
    m_pixelLabel->setText(std::move(text));
}

} // namespace OrvaneAppKit
