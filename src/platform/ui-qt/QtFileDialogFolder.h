// Where a program's file dialogs open: in the folder the user last chose a file in, and before
// that in the home folder, never in the folder the program happened to be started from. One is
// kept for all the dialogs of a program run.
#pragma once

#include <QString>

class QFileDialog;

namespace platform {

class QtFileDialogFolder {
public:
    // Points the dialog at that folder and remembers the one it is accepted in.
    void startWhereTheUserWas(QFileDialog& dialog);

private:
    QString m_lastChosen;
};

} // namespace platform
