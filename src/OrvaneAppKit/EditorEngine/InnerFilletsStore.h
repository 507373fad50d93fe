// The canvas's cache of inner-corner fillet solutions, shared by every shape item of one engine.
// Keys are texts the items form from everything a solution depends on, so equal keys mean equal
// solutions; a miss solves and keeps the answer.
#pragma once

#include "platform/graphics/GraphicsPath.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace OrvaneAppKit {

struct InnerFilletsSolution {
    std::optional<platform::GraphicsPath> ink;
    std::optional<platform::GraphicsPath> moat;

    friend bool operator==(const InnerFilletsSolution&, const InnerFilletsSolution&) = default;
};

class InnerFilletsStore {
public:
    using Solve = std::function<InnerFilletsSolution()>;

    // The kept solution of the key, or the one solve gives, which is then kept.
    const InnerFilletsSolution& solution(const std::string& key, const Solve& solve);
    // Solves ahead of drawing, counting the warm-up apart from solves at drawing time.
    void warm(const std::string& key, const Solve& solve);
    bool contains(const std::string& key) const { return m_solutions.contains(key); }
    std::size_t count() const { return m_solutions.size(); }
    std::int64_t solvedCount() const { return m_solvedCount; }
    std::int64_t warmedCount() const { return m_warmedCount; }

private:
    std::unordered_map<std::string, InnerFilletsSolution> m_solutions;
    std::int64_t m_solvedCount = 0;
    std::int64_t m_warmedCount = 0;
};

} // namespace OrvaneAppKit
