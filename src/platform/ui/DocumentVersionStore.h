#pragma once

// Where documents keep what autosave must not lose, in the user's state folder
// ($XDG_STATE_HOME/orvane, else ~/.local/state/orvane):
// - the last explicitly saved version of a document whose file autosave has written over since,
//   so that reverting to it and closing without saving can put the file back as it was saved, and
//   the file's stamp after that autosave, which tells a later run whether the file still holds it;
// - the autosaves of untitled documents, which have no file of their own, so that a crash loses
//   none of them and the next launch can offer them again.
// Failures to keep or put back a version are DocumentError (save); lookups never fail.

#include "platform/ui/DocumentContainer.h"
#include "platform/ui/FileStamp.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

class FileWrapper;

class DocumentVersionStore {
public:
    explicit DocumentVersionStore(std::filesystem::path folder);

    // $XDG_STATE_HOME/orvane when that is an absolute path, else $HOME/.local/state/orvane.
    static std::filesystem::path defaultFolder();

    const std::filesystem::path& folder() const { return m_folder; }

    // The saved version of the document at the path.
    bool hasSavedVersion(const std::filesystem::path& document) const;
    // Copies the document's file as it is now, byte for byte, as its saved version.
    void keepSavedVersion(const std::filesystem::path& document);
    // Puts the saved version back in the document's place (atomically) and forgets it.
    void restoreSavedVersion(const std::filesystem::path& document);
    void discardSavedVersion(const std::filesystem::path& document);
    // The file's stamp right after the last autosave over it, while its saved version is kept.
    void noteAutosaved(const std::filesystem::path& document, const FileStamp& stamp);
    std::optional<FileStamp> autosavedStamp(const std::filesystem::path& document) const;

    // A new place for an untitled document's autosaves.
    std::filesystem::path newUntitledAutosavePath() const;
    void writeUntitledAutosave(const FileWrapper& package, const std::filesystem::path& place);
    // The untitled autosaves left by earlier runs, oldest first.
    std::vector<std::filesystem::path> untitledAutosaves() const;
    // Moves an autosave that could not be read out of the way, so that it is not offered again
    // but is not lost either.
    void setAsideUntitledAutosave(const std::filesystem::path& place) const;

private:
    std::filesystem::path savedPlace(const std::filesystem::path& document) const;
    std::filesystem::path stampPlace(const std::filesystem::path& document) const;
    std::filesystem::path untitledFolder() const;

    std::filesystem::path m_folder;
};

} // namespace platform
