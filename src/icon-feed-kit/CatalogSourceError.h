// The failures of the two catalogue sources (Material Symbols and Phosphor): a case with its
// payload and no text of its own; the providers word the messages. Thrown as CatalogSourceFailure.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace KQIconFeedKit {

struct CatalogSourceError {
    enum class Kind {
        // `status` and `url`: an HTTP answer outside 200 to 299.
        http,
        // `text`: the transport's description of a failed transfer.
        network,
        // `text`: why the catalogue bytes cannot be read.
        badCatalog,
        // `text`: the icon's name, for which no usable artwork was found.
        iconNotFound,
    };

    Kind kind = Kind::network;
    int status = 0;
    std::string url;
    std::string text;

    static CatalogSourceError http(int status, std::string url);
    static CatalogSourceError network(std::string description);
    static CatalogSourceError badCatalog(std::string description);
    static CatalogSourceError iconNotFound(std::string name);

    friend bool operator==(const CatalogSourceError&, const CatalogSourceError&) = default;
};

class CatalogSourceFailure : public std::exception {
public:
    explicit CatalogSourceFailure(CatalogSourceError error);
    const CatalogSourceError& error() const { return m_error; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    CatalogSourceError m_error;
    std::string m_what;
};

} // namespace KQIconFeedKit

template<> struct std::hash<KQIconFeedKit::CatalogSourceError> {
    std::size_t operator()(const KQIconFeedKit::CatalogSourceError& error) const noexcept;
};
