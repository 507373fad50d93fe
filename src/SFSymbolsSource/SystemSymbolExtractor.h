// Turns one of the system's symbols into an annotated symbol template: the glyph is read at the
// ultralight, regular and black weights, measured, and handed to the annotated template writer.
// The first weight that fails fails the whole extraction; no partial document is returned.
#pragma once

#include "SFSymbolsSource/SymbolGlyph.h"
#include "SFSymbolsSource/WeightMaster.h"

#include "platform/foundation/Data.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace SFSymbolsSource {

class SystemSymbolExtractor {
public:
    class ExtractError : public std::runtime_error {
    public:
        enum class Kind { noImage, noGeometry, noVectorGlyph };

        static ExtractError noImage(std::string name);
        static ExtractError noGeometry(std::string name);
        static ExtractError noVectorGlyph();

        Kind kind() const { return m_kind; }
        const std::string& name() const { return m_name; }
        // The user-facing message.
        std::string errorDescription() const { return what(); }

        friend bool operator==(const ExtractError& a, const ExtractError& b)
        {
            return a.m_kind == b.m_kind && a.m_name == b.m_name;
        }

    private:
        ExtractError(Kind kind, std::string name, const std::string& description);
        Kind m_kind;
        std::string m_name;
    };

    explicit SystemSymbolExtractor(const SymbolGlyphSource& glyphs)
        : m_glyphs(glyphs)
    {
    }

    // The template as UTF-8 text; throws ExtractError.
    platform::Data annotatedSVG(std::string_view name) const;
    // The three masters the template is written from; throws ExtractError.
    std::vector<WeightMaster> masters(std::string_view name) const;
    // Whether the symbol is marked flippable for right-to-left layouts; false without a glyph.
    bool isFlippable(std::string_view name) const;

private:
    const SymbolGlyphSource& m_glyphs;
};

} // namespace SFSymbolsSource
