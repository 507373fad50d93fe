// Why a symbol template could not be imported, with the description and recovery suggestion the
// error presentation shows.
#pragma once

#include <exception>
#include <string>

namespace OrvaneAppKit {

class SFSymbolImportError : public std::exception {
public:
    enum class Code { notSFSymbol, noSymbols };

    explicit SFSymbolImportError(Code code)
        : m_code(code)
    {
    }

    Code code() const { return m_code; }
    const char* what() const noexcept override;
    std::string description() const { return what(); }
    std::string recoverySuggestion() const;

    friend bool operator==(const SFSymbolImportError& a, const SFSymbolImportError& b)
    {
        return a.m_code == b.m_code;
    }

private:
    Code m_code;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::SFSymbolImportError> {
    std::size_t operator()(const OrvaneAppKit::SFSymbolImportError& error) const noexcept
    {
        return std::hash<int> {}(static_cast<int>(error.code()));
    }
};
