// Where the program's file dialogs open: in the folder the user last chose a file in during this
// run, and before that in the home folder, never in the folder the program happened to be started
// from.
#pragma once

class QFileDialog;

namespace platform {

class QtFileDialogFolder {
public:
    // Points the dialog at that folder and remembers the one it is accepted in.
    static void startWhereTheUserWas(QFileDialog& dialog);
};

} // namespace platform
