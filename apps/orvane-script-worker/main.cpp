// The script worker the editor starts for each script engine: it speaks over the socket the
// editor hands it as descriptor 3 and ends when the editor closes it, or dies with the editor.

#include "ScriptWorker.h"

#include "OrvaneAppKitWidgets/ScriptingJS/ScriptWire.h"

#include <QCoreApplication>
#include <csignal>
#include <sys/prctl.h>

int main(int argc, char** argv)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication application(argc, argv);
    ScriptWorker worker(OrvaneAppKitWidgets::ScriptWire::workerDescriptor);
    return worker.serve();
}
