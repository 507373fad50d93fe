#pragma once

// A file layer for tests that performs each step on the real disk until told otherwise: it can
// stop at a chosen step as a crash would (that step and every later one does nothing and fails,
// a file write stopped halfway keeps half its bytes), and fail chosen steps with a chosen error.
// Every step asked for is recorded, also those after the crash.

#include "platform/foundation/FileOperations.h"

#include <cerrno>
#include <functional>
#include <optional>
#include <vector>

namespace OrvaneTestSupport {

class ScriptedFileOperations final : public platform::FileOperations {
public:
    enum class StepKind { createFolder, writeFile, syncFolder, rename, exchange, removeAll };
    struct Step {
        StepKind kind;
        std::filesystem::path path;
        std::filesystem::path other;
    };

    // The index of the first step that does not happen; none runs every step.
    std::optional<std::size_t> crashAt;
    // The error a step fails with instead of running, or nothing to let it run.
    std::function<std::optional<std::error_code>(const Step&)> failure;
    std::vector<Step> steps;

    bool crashed() const { return crashAt && steps.size() > *crashAt; }

    // Makes every folder swap fail as on a file system that cannot do it.
    static std::optional<std::error_code> withoutExchange(const Step& step)
    {
        if (step.kind == StepKind::exchange)
            return std::make_error_code(std::errc::invalid_argument);
        return std::nullopt;
    }

    std::error_code createFolder(const std::filesystem::path& path) override
    {
        return run({StepKind::createFolder, path, {}}, [&] { return system().createFolder(path); });
    }
    std::error_code writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
        std::optional<std::filesystem::perms> permissions) override
    {
        if (crashAt && steps.size() == *crashAt)
            system().writeFile(path, bytes.first(bytes.size() / 2), permissions);
        return run(
            {StepKind::writeFile, path, {}}, [&] { return system().writeFile(path, bytes, permissions); });
    }
    std::error_code syncFolder(const std::filesystem::path& path) override
    {
        return run({StepKind::syncFolder, path, {}}, [&] { return system().syncFolder(path); });
    }
    std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        return run({StepKind::rename, from, to}, [&] { return system().rename(from, to); });
    }
    std::error_code exchange(const std::filesystem::path& first, const std::filesystem::path& second) override
    {
        return run({StepKind::exchange, first, second}, [&] { return system().exchange(first, second); });
    }
    std::error_code removeAll(const std::filesystem::path& path) override
    {
        return run({StepKind::removeAll, path, {}}, [&] { return system().removeAll(path); });
    }

private:
    template<class Body> std::error_code run(Step step, const Body& body)
    {
        steps.push_back(step);
        if (crashed())
            return std::error_code(EIO, std::generic_category());
        if (failure) {
            if (const auto error = failure(step))
                return *error;
        }
        return body();
    }
};

} // namespace OrvaneTestSupport
