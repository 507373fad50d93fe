// The three icon services on one loopback server, answering from the fixtures cut from the npm
// packages (tests/fixtures/icon-sources): the Iconify API below "/iconify" (its search looks for
// the text in the fixture sets' icon names), the Material Symbols feed ("/metadata/icons") and
// artwork ("/google/material-design-icons/…"), and the Phosphor list and artwork
// ("/phosphor-icons/core/main/…"). Files carry ETags and "Cache-Control: no-cache". While failing,
// every request is answered with status 503.
#pragma once

#include "support/LoopbackHTTPServer.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

namespace OrvaneTestSupport {

class IconSourceFixtureServer {
public:
    explicit IconSourceFixtureServer(std::filesystem::path fixtures);

    LoopbackHTTPServer& server() { return *m_server; }
    std::string baseURL() const { return m_server->baseURL(); }
    std::string iconifyBaseURL() const { return m_server->baseURL() + "/iconify"; }

    void setFailing(bool failing) { m_failing = failing; }
    // Holds back the answers of paths that contain the text until the server releases them.
    void holdPathsContaining(std::string text);

    // The query's value for the name, percent-decoded; empty when absent.
    static std::string queryValue(const std::string& query, const std::string& name);

private:
    LoopbackResponse answer(const LoopbackRequest& request);
    LoopbackResponse iconify(const LoopbackRequest& request, const std::string& path);

    std::filesystem::path m_fixtures;
    std::atomic<bool> m_failing {false};
    std::shared_ptr<std::string> m_hold = std::make_shared<std::string>();
    std::unique_ptr<LoopbackHTTPServer> m_server;
};

} // namespace OrvaneTestSupport
