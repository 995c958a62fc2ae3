/*
 * Starts browsePane as a ChildProcess by copying a ViewerLaunch into a ChildLaunch, with the
 * child's name fixed to "browsePane".
 */
#include "ViewerProcess.h"

namespace {

testsupport::ChildLaunch childLaunch(const ViewerLaunch& launch) {
    testsupport::ChildLaunch child;
    child.program = launch.program.string();
    child.name = "browsePane";
    child.arguments = launch.arguments;
    child.environment = launch.environment;
    child.outputFile = launch.outputFile;
    child.errorFile = launch.errorFile;
    child.trustBundle = launch.trustBundle;
    return child;
}

} // namespace

ViewerProcess::ViewerProcess(const ViewerLaunch& launch) : process_(childLaunch(launch)) {}
