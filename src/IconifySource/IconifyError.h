// The Iconify client's failures, before the provider turns them into the contract's errors.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace IconifySource {

struct IconifyError {
    enum class Kind {
        // A failed transfer, or an HTTP status outside 200 to 299.
        network,
        // A URL that cannot be formed, or an answer that does not read into its record.
        badResponse,
        // An SVG download that is not an SVG document, or a name that cannot form a path.
        iconNotFound,
    };

    Kind kind = Kind::network;
    std::string description;
    std::string prefix;
    std::string name;

    static IconifyError network(std::string description)
    {
        return {Kind::network, std::move(description), {}, {}};
    }
    static IconifyError badResponse(std::string description)
    {
        return {Kind::badResponse, std::move(description), {}, {}};
    }
    static IconifyError iconNotFound(std::string prefix, std::string name)
    {
        return {Kind::iconNotFound, {}, std::move(prefix), std::move(name)};
    }

    friend bool operator==(const IconifyError&, const IconifyError&) = default;
};

class IconifyFailure : public std::exception {
public:
    explicit IconifyFailure(IconifyError error)
        : m_error(std::move(error))
        , m_what(m_error.kind == IconifyError::Kind::iconNotFound
                  ? "No icon " + m_error.prefix + ":" + m_error.name
                  : m_error.description)
    {
    }
    const IconifyError& error() const { return m_error; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    IconifyError m_error;
    std::string m_what;
};

} // namespace IconifySource

template<> struct std::hash<IconifySource::IconifyError> {
    std::size_t operator()(const IconifySource::IconifyError& error) const noexcept
    {
        return std::hash<std::string> {}(error.description + error.prefix + ":" + error.name)
            ^ static_cast<std::size_t>(error.kind);
    }
};
