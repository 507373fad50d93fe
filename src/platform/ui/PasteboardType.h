#pragma once

// Pasteboard type identifiers (reverse-DNS names such as "public.png") and the MIME types the
// system clipboard and drags use for them. Our own private types "com.fernwick.orvane.X" and
// "com.orvane.X" travel as "application/x-" and the identifier, and read back as themselves; a MIME type with
// no identifier of its own is kept as "mime:<type>" so that nothing another program offers is lost.

#include <optional>
#include <string>
#include <string_view>

namespace platform::PasteboardType {

inline constexpr std::string_view svg = "public.svg-image";
inline constexpr std::string_view pdf = "com.adobe.pdf";
inline constexpr std::string_view png = "public.png";
inline constexpr std::string_view tiff = "public.tiff";
inline constexpr std::string_view jpeg = "public.jpeg";
inline constexpr std::string_view utf8PlainText = "public.utf8-plain-text";
inline constexpr std::string_view rtf = "public.rtf";
inline constexpr std::string_view html = "public.html";
inline constexpr std::string_view fileURL = "public.file-url";

// The MIME type a type travels as.
std::string mimeType(std::string_view type);
// The type a MIME type stands for (parameters other than the text charset are ignored).
std::string fromMimeType(std::string_view mimeType);

} // namespace platform::PasteboardType
