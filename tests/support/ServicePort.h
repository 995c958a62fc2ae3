// The port of the service host that the add-on was built for: where a test's service listens.
#pragma once

namespace testsupport {

int servicePort();

} // namespace testsupport
