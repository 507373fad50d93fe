/*
 * Builds the errors of the template import and turns their codes into the texts shown to the user.
 * Two codes have fixed texts, while an unreadable template carries the reader's own message as its
 * description.
 */
#include "OrvaneAppKit/Import/SFSymbolImportError.h"

#include <utility>

namespace OrvaneAppKit {

SFSymbolImportError SFSymbolImportError::unreadable(std::string readerMessage)
{
    // The public constructor leaves the message empty, so this is the way to make an unreadable
    // error that has a description.
    SFSymbolImportError error(Code::unreadable);
    error.m_readerMessage = std::move(readerMessage);
    return error;
}

std::string SFSymbolImportError::description() const
{
    switch (m_code) {
    case Code::notSFSymbol:
        return "This file isn't an SF Symbol.";
    case Code::noSymbols:
        return "This SF Symbol has no artwork to import.";
    case Code::unreadable:
        return m_readerMessage;
    }
    // Reached only for a value outside the enumerators.
    return {};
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
    case Code::unreadable:
        return {};
    }
    return {};
}

} // namespace OrvaneAppKit
