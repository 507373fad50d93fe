// Why a symbol template could not be imported, with the description and recovery suggestion the
// error presentation shows. Returned by the template import, never thrown.
#pragma once

#include <functional>
#include <string>

namespace OrvaneAppKit {

class SFSymbolImportError {
public:
    enum class Code {
        notSFSymbol,
        noSymbols,
        // The SVG reader could not read the template; the description is the reader's own words.
        unreadable
    };

    explicit SFSymbolImportError(Code code)
        : m_code(code)
    {
    }
    static SFSymbolImportError unreadable(std::string readerMessage);

    Code code() const { return m_code; }
    std::string description() const;
    // Empty for a template the reader could not read.
    std::string recoverySuggestion() const;

    friend bool operator==(const SFSymbolImportError& a, const SFSymbolImportError& b)
    {
        return a.m_code == b.m_code && a.m_readerMessage == b.m_readerMessage;
    }

private:
    Code m_code;
    std::string m_readerMessage;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::SFSymbolImportError> {
    std::size_t operator()(const OrvaneAppKit::SFSymbolImportError& error) const noexcept
    {
        return std::hash<int> {}(static_cast<int>(error.code()));
    }
};
