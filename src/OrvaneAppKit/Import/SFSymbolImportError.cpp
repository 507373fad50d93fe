#include "OrvaneAppKit/Import/SFSymbolImportError.h"

namespace OrvaneAppKit {

const char* SFSymbolImportError::what() const noexcept
{
    switch (m_code) {
    case Code::notSFSymbol:
        return "This file isn't an SF Symbol.";
    case Code::noSymbols:
        return "This SF Symbol has no artwork to import.";
    }
    return "";
}

std::string SFSymbolImportError::recoverySuggestion() const
{
    switch (m_code) {
    case Code::notSFSymbol:
        return "An SF Symbol is an SVG with a Symbols layer holding Regular-S, Ultralight-S and Black-S "
               "artboards. "
               "To bring in an ordinary SVG, use File \u25B8 Import \u25B8 Plain SVG\u2026 instead.";
    case Code::noSymbols:
        return "Its weight artboards are empty. Check the artwork is on Regular-S (or Ultralight-S / "
               "Black-S) and "
               "export it again.";
    }
    return {};
}

} // namespace OrvaneAppKit
