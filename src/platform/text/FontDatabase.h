// Finds fonts through fontconfig: by PostScript (or full) name, by family and face name, by
// family, weight and slant, the system font, and a fallback for names that are not installed.
// A database is a cheap handle to an immutable catalogue read once from its configuration; it
// and the fonts it makes may be used from any thread.
#pragma once

#include "platform/text/Font.h"
#include "platform/text/FontError.h"
#include "platform/text/FontWeight.h"

#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FontFaceDescription;

enum class FontSlant { upright, italic };

// One face of a family, as a font panel lists it.
struct FontFamilyMember {
    std::string postScriptName;
    std::string faceName;
    FontWeight weight {};
    FontSlant slant = FontSlant::upright;

    friend bool operator==(const FontFamilyMember&, const FontFamilyMember&) = default;
};

class FontDatabase {
public:
    // The family the system font comes from when it is installed; otherwise the family that
    // fontconfig picks for "sans-serif".
    static constexpr std::string_view preferredSystemFamily = "DejaVu Sans";

    // The fonts of a fontconfig configuration file, and nothing else: tests load an isolated one
    // so that results do not depend on the machine.
    static std::expected<FontDatabase, FontError> fromConfigurationFile(const std::filesystem::path& file);
    // The fonts of fontconfig's default configuration (which honours FONTCONFIG_FILE).
    static std::expected<FontDatabase, FontError> fromDefaultConfiguration();

    // The process-wide database, made on first use from the default configuration, or from the
    // file given to useConfigurationFileForShared before that.
    static std::expected<FontDatabase, FontError> shared();
    // Makes the shared database from this configuration file now. Fails when the file gives no
    // usable database, or when the shared database has already been made.
    static std::expected<void, FontError> useConfigurationFileForShared(const std::filesystem::path& file);

    // The installed font whose PostScript name, or else whose full name, is exactly `name`;
    // none when there is no such font (the platform's font-with-name).
    std::optional<Font> font(std::string_view name, double pointSize) const;
    // The member of the family whose face name is exactly `faceName`; none when the family or
    // the face is unknown.
    std::optional<Font> font(std::string_view family, std::string_view faceName, double pointSize) const;
    // The family's face closest to the weight, preferring the slant and normal width; none when
    // the family is unknown. Weights are matched as CSS does: an exact weight first; from 400,
    // then 500, then lighter, then heavier; from 500, then 400, then lighter, then heavier; below
    // 400 lighter first; above 500 heavier first. A slant the family lacks is not synthesised:
    // the closest face of the other slant is given instead.
    std::optional<Font> font(
        std::string_view family, FontWeight weight, FontSlant slant, double pointSize) const;

    // The system family at the nearest weight, upright. Never fails: a database always holds a
    // system face.
    Font systemFont(double pointSize, FontWeight weight = FontWeight::regular) const;
    const std::string& systemFamilyName() const;

    // The font of that name or, when it is not installed, a stand-in that keeps the name (see
    // Font::name and Font::isFallback). The stand-in is the system family at the weight and
    // slant that the name's style words suggest: the part after the last "-" (or the whole
    // name) is read case-insensitively for "ultralight"/"extralight", "thin", "light",
    // "medium", "semibold"/"demibold", "bold", "heavy"/"extrabold", "black" and for "italic" or
    // "oblique", so "Helvetica-BoldOblique" falls back to the bold italic system face and
    // ".SFNS-Regular" to the regular one.
    Font fontOrFallback(std::string_view name, double pointSize) const;

    // The faces of a family (matched exactly), by weight, upright before italic, normal width
    // first; empty for an unknown family.
    std::vector<FontFamilyMember> members(std::string_view family) const;
    // Every family a face names as its own (its English family name), each once, in byte order;
    // a font panel sorts them for people.
    std::vector<std::string> familyNames() const;

private:
    struct Catalogue;

    explicit FontDatabase(std::shared_ptr<const Catalogue> catalogue);
    // Picks the system face of a freshly listed catalogue; fails when no face loads.
    static std::expected<FontDatabase, FontError> finish(
        std::shared_ptr<Catalogue> catalogue, const std::string& genericSansSerif);
    Font makeFont(const FontFaceDescription& description, double pointSize) const;
    const FontFaceDescription* closestLoadableFace(
        std::string_view family, FontWeight weight, FontSlant slant) const;

    std::shared_ptr<const Catalogue> m_catalogue;
};

} // namespace platform
