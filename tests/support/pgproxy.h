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

// The company connection (AccLib::gConn) relayed through a proxy of its own while this lives,
// then direct again.
class CompanyThroughProxy {
public:
    CompanyThroughProxy();
    ~CompanyThroughProxy();
    CompanyThroughProxy(const CompanyThroughProxy&) = delete;
    CompanyThroughProxy& operator=(const CompanyThroughProxy&) = delete;
    PgProxy& proxy() { return *proxy_; }

private:
    std::unique_ptr<PgProxy> proxy_;
    QString host_;
    int port_ = 0;
};

}  // namespace vt
