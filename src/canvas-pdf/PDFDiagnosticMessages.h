// The messages of the PDF reader's diagnostics that a caller tells apart to word them for its
// users: the element alone does not say whether a shading was flattened or left out.
#pragma once

namespace KQCanvasPDF::PDFDiagnosticMessages {

// A shading (painted, or as a pattern colour) was imported as its first colour.
inline constexpr const char* shadingFirstColour = "PDF shading was imported as its first colour";
// A transparency group was painted translucent; its content was imported at full opacity.
inline constexpr const char* groupOpacity = "PDF transparency group opacity is not imported";

} // namespace KQCanvasPDF::PDFDiagnosticMessages
