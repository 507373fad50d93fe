// The one error of the icon-source contract: what providers raise, what travels back inside a
// reply and what the host rethrows. Its reader never fails on a kind it does not know, so that an
// older and a newer build can meet.
#pragma once

#include "icon-source-contract/ContractJSON.h"
#include "icon-source-contract/IconIdentifiers.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace KQIconSourceContract {

struct IconSourceError {
    enum class Kind {
        iconNotFound,
        network,
        providerFailure,
        cancelled,
        incompatibleContract,
        decodingUnsupported,
        connectionFailed,
    };

    Kind kind = Kind::providerFailure;
    // iconNotFound.
    IconID iconID;
    // network and connectionFailed: the description; providerFailure: the message;
    // decodingUnsupported: the kind that was not recognised.
    std::string text;
    // incompatibleContract.
    std::int64_t extensionVersion = 0;
    std::int64_t hostVersion = 0;

    static IconSourceError iconNotFound(IconID id);
    static IconSourceError network(std::string description);
    static IconSourceError providerFailure(std::string message);
    static IconSourceError cancelled();
    static IconSourceError incompatibleContract(std::int64_t extensionVersion, std::int64_t hostVersion);
    static IconSourceError decodingUnsupported(std::string kind);
    static IconSourceError connectionFailed(std::string description);

    // The user-facing message, the error's only text.
    std::string errorDescription() const;

    friend bool operator==(const IconSourceError&, const IconSourceError&) = default;
};

// An IconSourceError thrown as a failure.
class IconSourceFailure : public std::exception {
public:
    explicit IconSourceFailure(IconSourceError error)
        : m_error(std::move(error))
        , m_description(m_error.errorDescription())
    {
    }

    const IconSourceError& error() const { return m_error; }
    const char* what() const noexcept override { return m_description.c_str(); }

private:
    IconSourceError m_error;
    std::string m_description;
};

OrderedJSON toJSON(const IconSourceError& error);
template<> IconSourceError fromJSON<IconSourceError>(const platform::JSONValue& json);

} // namespace KQIconSourceContract

template<> struct std::hash<KQIconSourceContract::IconSourceError> {
    std::size_t operator()(const KQIconSourceContract::IconSourceError& error) const noexcept;
};
