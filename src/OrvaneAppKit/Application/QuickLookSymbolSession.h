// Renders a document file as square pictures of its symbol for thumbnailers and previewers: the
// primary variant's primary alternate at a weight and rendering mode, in fixed preview colours on
// white. The file is read without a document, window, undo or warnings, exactly as normalised as
// the editor reads it; the session does not watch the file. Main thread of its program.
#pragma once

#include "OrvaneAppKit/CompileStore/CompiledSymbolImage.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "OrvaneCore/Values/RenderMode.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/ui/DocumentContainer.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace OrvaneAppKit {

class OrvaneViewModel;

class QuickLookSymbolSession {
public:
    // Throws platform::DocumentError (open) with the texts an opening document reports. Reads
    // only: a copy an interrupted save left beside a missing document is not put back. Programs
    // that open files they did not choose pass tighter container limits (untrustedLimits).
    explicit QuickLookSymbolSession(
        const std::filesystem::path& document, const platform::DocumentContainerLimits& limits = {});
    ~QuickLookSymbolSession();
    // What the thumbnailer and the previewer allow a file a file manager hands them.
    static platform::DocumentContainerLimits untrustedLimits();
    QuickLookSymbolSession(const QuickLookSymbolSession&) = delete;
    QuickLookSymbolSession& operator=(const QuickLookSymbolSession&) = delete;

    // The share of the bitmap's side left free on each side of the symbol.
    static constexpr double marginFraction = 0.08;
    static OrvaneCore::PresentationContext presentation(
        OrvaneCore::Weight weight, OrvaneCore::RenderMode mode);

    // None without a primary variant or alternate, or when no bitmap can be made; a symbol
    // without ink is a white square.
    std::optional<CompiledSymbolImage::Picture> image(
        double side, OrvaneCore::Weight weight, OrvaneCore::RenderMode renderMode) const;

    // The line for the user when a document could not be opened or drawn: the read error's own text,
    // a fixed line when memory ran out, and for whatever else a damaged file makes the reader throw,
    // what that says.
    static std::string failureMessage(const std::exception& error);

    const std::shared_ptr<OrvaneViewModel>& viewModel() const { return m_viewModel; }

private:
    std::shared_ptr<OrvaneViewModel> m_viewModel;
};

} // namespace OrvaneAppKit
