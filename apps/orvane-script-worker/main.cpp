// The script worker the editor starts for each script engine: it speaks over the socket the
// editor hands it as descriptor 3 and ends when the editor closes it, or dies with the editor.

#include "ScriptWorker.h"

#include "OrvaneAppKitWidgets/ScriptingJS/ScriptWire.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    // Started by hand there is no editor to serve: say so rather than end as if all went well.
    struct stat given { };
    if (::fstat(OrvaneAppKitWidgets::ScriptWire::workerDescriptor, &given) != 0 || !S_ISSOCK(given.st_mode)) {
        std::fprintf(stderr,
            "orvane-script-worker: runs the editor's scripts and is started by the editor; it does "
            "nothing on its own.\n");
        return 2;
    }
    // A socket that waits for connections has no editor at its other end.
    int listening = 0;
    socklen_t size = sizeof listening;
    if (::getsockopt(
            OrvaneAppKitWidgets::ScriptWire::workerDescriptor, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size)
            == 0
        && listening) {
        std::fprintf(stderr,
            "orvane-script-worker: its socket listens for connections instead of being connected to the "
            "editor.\n");
        return 2;
    }
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication application(argc, argv);
    ScriptWorker worker(OrvaneAppKitWidgets::ScriptWire::workerDescriptor);
    return worker.serve();
}
