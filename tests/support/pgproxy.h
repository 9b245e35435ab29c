#pragma once
// A loopback TCP relay in front of the PostgreSQL test server that can lose the reply of a
// COMMIT: the server receives and carries out the commit, and the client's connection is cut
// before its answer arrives, as when the network drops at that moment.
#include <QString>
#include <atomic>
#include <memory>

namespace vt {

class PgProxy {
public:
    // Relays 127.0.0.1:port() to host:port.
    PgProxy(const QString& host, int port);
    ~PgProxy();
    PgProxy(const PgProxy&) = delete;
    PgProxy& operator=(const PgProxy&) = delete;
    int port() const;
    // The next COMMIT answered by the server on any relayed connection is not passed on: that
    // connection is cut instead.
    void dropNextCommitReply();
    // Replies dropped so far.
    int dropped() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace vt
