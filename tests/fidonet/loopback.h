// TCP ports on 127.0.0.1 for the mailers of a test: free ones to hand out,
// and whether one is being listened on (read from /proc/net/tcp, so that
// asking does not open a session with the listener).
#pragma once

#include <vector>

namespace kv::test {

// Distinct ports that were free on 127.0.0.1 a moment ago; empty when the
// system gives none.
std::vector<int> FreeLoopbackPorts(int count);

bool ListeningOnLoopback(int port);

}  // namespace kv::test
