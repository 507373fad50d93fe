/*
 * Builds each failure case with just the fields it uses, turns a case into an exception, and
 * hashes it. The exception composes its message once, in the constructor, so the noexcept what()
 * only has to return a pointer into a finished string.
 */
#include "icon-feed-kit/CatalogSourceError.h"

#include "icon-feed-kit/FeedText.h"

namespace KQIconFeedKit {

CatalogSourceError CatalogSourceError::http(int status, std::string url)
{
    return {Kind::http, status, std::move(url), {}};
}

CatalogSourceError CatalogSourceError::network(std::string description)
{
    return {Kind::network, 0, {}, std::move(description)};
}

CatalogSourceError CatalogSourceError::badCatalog(std::string description)
{
    return {Kind::badCatalog, 0, {}, std::move(description)};
}

CatalogSourceError CatalogSourceError::iconNotFound(std::string name)
{
    return {Kind::iconNotFound, 0, {}, std::move(name)};
}

// The parameter is already moved from when the body runs, so the message is read from m_error. As
// an example, http(404, u) gives "HTTP 404 for " followed by u.
CatalogSourceFailure::CatalogSourceFailure(CatalogSourceError error)
    : m_error(std::move(error))
{
    // Only for logs and for a caller that does not know the case; providers word their own.
    switch (m_error.kind) {
    case CatalogSourceError::Kind::http:
        m_what = "HTTP " + FeedText::decimal(m_error.status) + " for " + m_error.url;
        break;
    case CatalogSourceError::Kind::network:
        m_what = m_error.text;
        break;
    case CatalogSourceError::Kind::badCatalog:
        m_what = "bad catalogue: " + m_error.text;
        break;
    case CatalogSourceError::Kind::iconNotFound:
        m_what = "no artwork for " + m_error.text;
        break;
    }
}

} // namespace KQIconFeedKit

std::size_t std::hash<KQIconFeedKit::CatalogSourceError>::operator()(
    const KQIconFeedKit::CatalogSourceError& error) const noexcept
{
    // The hash covers the same four fields as the defaulted equality, so equal errors hash alike.
    // Starting from the kind matters because badCatalog("x") and iconNotFound("x") differ in
    // nothing else.
    std::size_t seed = static_cast<std::size_t>(error.kind);
    const auto mix
        = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    mix(std::hash<int> {}(error.status));
    mix(std::hash<std::string> {}(error.url));
    mix(std::hash<std::string> {}(error.text));
    return seed;
}
