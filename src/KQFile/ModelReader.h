#pragma once

// Reads a document package into a model controller's collections: checks the structure and the
// format version, migrates older documents step by step, makes each collection hold exactly the
// objects of the file (objects already there keep their identity), decodes them, restores their
// attachments and the settings, and rebuilds the relationship indexes. Nothing of it is registered
// for undo; each collection announces the load as one change group, every object read changed
// with the key "__loaded__".
//
// The whole structure is checked before anything is touched: a read that fails leaves the
// controller as it was. Problems of single objects and values go into the load report instead.

#include "KQFile/ModelController.h"
#include "KQFile/ModelLoadReport.h"
#include "KQFile/ModelMigration.h"
#include "platform/foundation/FileWrapper.h"

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace KQFile {

class ModelReader {
public:
    struct Error {
        // The reason is for logs, not for the user.
        struct InvalidDocument {
            std::string reason;
            friend bool operator==(const InvalidDocument&, const InvalidDocument&) = default;
        };
        struct InvalidJSON {
            std::string reason;
            friend bool operator==(const InvalidJSON&, const InvalidJSON&) = default;
        };
        struct UnsupportedVersion {
            std::int64_t version;
            friend bool operator==(const UnsupportedVersion&, const UnsupportedVersion&) = default;
        };
        struct MissingMigration {
            std::int64_t fromVersion;
            friend bool operator==(const MissingMigration&, const MissingMigration&) = default;
        };
        struct MissingDataFile {
            friend bool operator==(const MissingDataFile&, const MissingDataFile&) = default;
        };
        // A migration step failed; its error is passed on as it is.
        struct MigrationFailed {
            ModelMigrationError error;
            friend bool operator==(const MigrationFailed&, const MigrationFailed&) = default;
        };

        // The document holds more than its reader may lay out or draw; the reason, for the user,
        // says what and how much ("its text has 1,000,000 characters, more than …").
        struct TooLarge {
            std::string reason;
            friend bool operator==(const TooLarge&, const TooLarge&) = default;
        };

        std::variant<InvalidDocument, InvalidJSON, UnsupportedVersion, MissingMigration, MissingDataFile,
            MigrationFailed, TooLarge>
            value;

        std::string errorDescription() const;
        std::optional<std::string> recoverySuggestion() const;

        friend bool operator==(const Error&, const Error&) = default;
    };

    ModelReader(std::shared_ptr<ModelController> controller, std::int64_t version,
        std::vector<ModelMigration> migrations);

    std::expected<ModelLoadReport, Error> read(const platform::FileWrapper& package) const;

    const std::shared_ptr<ModelController>& controller() const { return m_controller; }
    std::int64_t version() const { return m_version; }
    const std::vector<ModelMigration>& migrations() const { return m_migrations; }

private:
    std::shared_ptr<ModelController> m_controller;
    std::int64_t m_version;
    std::vector<ModelMigration> m_migrations;
};

} // namespace KQFile
