#pragma once

// The base of a document: its file, its kind of container, its undo history and its edited state.
// Subclasses read their model from the package tree and build the tree to save; the document
// controller does the opening, saving and closing around them.
//
// The edited state is a change count fed by the undo manager: a closed undo group or a redo counts
// up, an undo counts down, a save sets it to zero; the document is edited while it is not zero, so
// undoing back to the saved state makes it clean again and undoing past it makes it edited.

#include "platform/foundation/Cancellable.h"
#include "platform/foundation/ChangeStream.h"
#include "platform/foundation/FileWrapper.h"
#include "platform/foundation/UndoManager.h"
#include "platform/ui/DocumentContainer.h"
#include "platform/ui/FileLocation.h"
#include "platform/ui/FileStamp.h"
#include "platform/ui/Responder.h"

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class DocumentAutosave;
class DocumentController;
class DocumentFileActions;

class Document : public Responder {
public:
    enum class Change { done, undone, redone, cleared };

    Document();
    ~Document() override;

    // Replaces the model with the package's contents; throws (preferably DocumentError) when it
    // cannot, and must then leave the document as it was.
    virtual void readFromPackage(const FileWrapper& package) = 0;
    virtual FileWrapper packageForSaving() const = 0;

    // How a save came about: in place, to a new place that becomes the document's file, a copy
    // elsewhere, or the autosave in place.
    enum class SaveOperation { save, saveAs, saveTo, autosave };
    // Called before the package of a save is built, with where it goes.
    virtual void willSave(const std::filesystem::path&, SaveOperation) { }
    // Called after the document's file became a different one (opened, saved elsewhere).
    virtual void fileURLDidChange() { }
    // Called when the controller closes the document, just before it lets go of it.
    virtual void willClose() { }
    // Makes and shows the document's windows; the controller calls it for a document it made on
    // the user's behalf, such as a duplicate.
    virtual void makeWindowControllers() { }

    const std::optional<std::filesystem::path>& fileURL() const { return m_fileURL; }
    DocumentContainer::Format fileFormat() const { return m_fileFormat; }
    // The file's name without the extension, else the untitled name the controller gave.
    std::string displayName() const;

    UndoManager& undoManager() { return m_undoManager; }
    bool isDocumentEdited() const { return m_changeCount != 0; }
    void updateChangeCount(Change change);
    // Sends the new edited state each time it flips.
    ChangeStream<bool>& editedChanges() { return m_editedChanges; }
    // Sends every change of the change count, edited or not before.
    ChangeStream<Change>& changes() { return m_changes; }

    DocumentController* controller() const { return m_controller; }

private:
    friend class DocumentController;
    friend class DocumentAutosave;

    void setEditedFrom(bool wasEdited);

    std::optional<std::filesystem::path> m_fileURL;
    DocumentContainer::Format m_fileFormat = DocumentContainer::Format::singleFile;
    std::string m_untitledName;
    int m_untitledNumber = 0;
    long m_changeCount = 0;
    UndoManager m_undoManager;
    ChangeStream<bool> m_editedChanges;
    ChangeStream<Change> m_changes;
    // Kept by the autosave policy: the file as it was last read or written and where it was, where an
    // untitled document's autosaves go, whether anything changed since the last autosave, and whether
    // autosave waits for the next save because the file changed elsewhere.
    std::optional<FileStamp> m_fileStamp;
    std::optional<FileLocation> m_fileLocation;
    std::optional<std::filesystem::path> m_untitledAutosave;
    bool m_changedSinceAutosave = false;
    bool m_autosaveSuspended = false;
    std::vector<Cancellable> m_observers;
    DocumentController* m_controller = nullptr;
    // The same keeper, as the one the document's file commands go to.
    DocumentFileActions* m_fileActions = nullptr;
};

} // namespace platform
