/*
 * Relays TCP between clients on a loopback port and a PostgreSQL server, with one acceptor thread
 * and one thread for each client, and reads the server's messages far enough to recognise the
 * answer to a COMMIT. Arming sets a flag shared by the relays; the relay that next sees that
 * answer clears the flag, counts the drop and closes both its sockets without passing the answer
 * on. CompanyThroughProxy puts such a relay under gConn by closing, re-addressing and reopening
 * it, and undoes this when it is destroyed.
 */
#include "support/pgproxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/globals.h"
#include "platform/db.h"

namespace vt {

// Shared by the PgProxy object and its threads. The flags and the counter are atomic because the
// test's thread and the relays touch them at the same time.
struct PgProxy::State {
    int listener = -1;
    int port = 0;
    sockaddr_in target{};
    std::atomic<bool> stop{false};
    std::atomic<bool> armed{false};
    std::atomic<int> dropped{0};
    std::thread acceptor;
    // Only the acceptor thread adds to this; the destructor joins that thread before it walks the
    // vector.
    std::vector<std::thread> relays;

    void relay(int client);
};

namespace {

// send() may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer into a
// false result, where SIGPIPE would end the whole test process.
bool sendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

}  // namespace

void PgProxy::State::relay(int client) {
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    if (server < 0 || ::connect(server, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        if (server >= 0) ::close(server);
        ::close(client);
        return;
    }
    // The server's bytes are passed on whole message by whole message, so that a COMMIT's
    // answer can be held back. Before its first typed message the server may answer an
    // encryption request with one byte ('N': go on in the clear; 'S': TLS, relayed unread).
    // Small replies go out at once, not held back for the acknowledgement of the one before.
    const int one = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::string fromServer;
    bool typed = false, opaque = false;
    char buf[65536];
    bool open = true;
    while (open && !stop) {
        pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        // The 100 ms limit lets an idle connection notice `stop`.
        if (::poll(fds, 2, 100) < 0) break;
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0 || !sendAll(server, buf, std::size_t(n))) open = false;
        }
        if (open && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t n = ::recv(server, buf, sizeof buf, 0);
            if (n <= 0) {
                open = false;
                break;
            }
            // A read can end in the middle of a message; the unfinished tail stays in this buffer
            // until more bytes arrive.
            fromServer.append(buf, std::size_t(n));
            std::size_t at = 0;
            bool cut = false;
            while (!cut) {
                const std::size_t left = fromServer.size() - at;
                if (opaque) {
                    at = fromServer.size();
                    break;
                }
                if (left == 0) break;
                const char type = fromServer[at];
                // 'N' and 'S' are also the types of ordinary messages (a notice, a parameter's
                // status), so they count as one-byte answers only before the first typed message.
                // After 'S' or 'G' the stream is encrypted and passes through without a search for
                // COMMIT.
                if (!typed && (type == 'N' || type == 'S' || type == 'G')) {
                    opaque = type != 'N';
                    ++at;
                    continue;
                }
                // A message is a type byte, then a big-endian length that counts itself but not
                // the type. "COMMIT" with its closing zero takes 7 bytes, so the length is 11 and
                // the message spans 12.
                if (left < 5) break;
                std::uint32_t len = 0;
                std::memcpy(&len, fromServer.data() + at + 1, 4);
                len = ntohl(len);
                if (left < 1 + std::size_t(len)) break;
                typed = true;
                if (type == 'C' && len >= 4) {
                    const std::string tag(fromServer.data() + at + 5, std::strlen(fromServer.data() + at + 5));
                    // exchange() tests and clears the flag in one step, so two relays cannot both
                    // take one arming. It runs only once the tag matches; other commands leave the
                    // flag armed.
                    if (tag == "COMMIT" && armed.exchange(false)) {
                        ++dropped;
                        // `at` still points to the start of the COMMIT message, so the messages
                        // before it are sent and it is not.
                        cut = true;
                        break;
                    }
                }
                at += 1 + std::size_t(len);
            }
            // The whole messages before the cut go out in one piece.
            if (!sendAll(client, fromServer.data(), at) || cut) open = false;
            fromServer.erase(0, at);
        }
    }
    ::shutdown(client, SHUT_RDWR);
    ::shutdown(server, SHUT_RDWR);
    ::close(client);
    ::close(server);
}

PgProxy::PgProxy(const QString& host, int port) : state_(std::make_shared<State>()) {
    State& s = *state_;
    s.target.sin_family = AF_INET;
    s.target.sin_port = htons(std::uint16_t(port));
    // inet_pton() looks up no names: apart from "localhost", the host must be a dotted IPv4
    // address.
    if (::inet_pton(AF_INET, host == QLatin1String("localhost") ? "127.0.0.1" : host.toLatin1().constData(),
                    &s.target.sin_addr) != 1)
        throw std::runtime_error("the proxy relays to an IPv4 address");
    s.listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one, which getsockname() reads back.
    sockaddr_in here{};
    here.sin_family = AF_INET;
    here.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof here;
    if (s.listener < 0 || ::bind(s.listener, reinterpret_cast<sockaddr*>(&here), sizeof here) != 0 ||
        ::listen(s.listener, 16) != 0 || ::getsockname(s.listener, reinterpret_cast<sockaddr*>(&here), &size) != 0)
        throw std::runtime_error("the proxy cannot listen");
    s.port = ntohs(here.sin_port);
    s.acceptor = std::thread([st = state_] {
        while (!st->stop) {
            pollfd fd{st->listener, POLLIN, 0};
            if (::poll(&fd, 1, 100) <= 0) continue;
            const int client = ::accept(st->listener, nullptr, nullptr);
            if (client >= 0) st->relays.emplace_back([st, client] { st->relay(client); });
        }
    });
}

// The order matters: `stop` ends the loops, the acceptor is joined first so that no relay is added
// during the second join, and the listener is closed once nothing polls it.
PgProxy::~PgProxy() {
    state_->stop = true;
    state_->acceptor.join();
    for (std::thread& t : state_->relays) t.join();
    ::close(state_->listener);
}

int PgProxy::port() const { return state_->port; }
// Stays armed until a COMMIT is answered; arming twice before that still drops one reply.
void PgProxy::dropNextCommitReply() { state_->armed = true; }
int PgProxy::dropped() const { return state_->dropped; }

CompanyThroughProxy::CompanyThroughProxy() {
    const platform::ConnectionSettings direct = AccLib::gConn.settings();
    host_ = direct.host;
    port_ = direct.port;
    proxy_ = std::make_unique<PgProxy>(direct.host, direct.port);
    platform::ConnectionSettings relayed = direct;
    relayed.host = QStringLiteral("127.0.0.1");
    relayed.port = proxy_->port();
    AccLib::gConn.close();
    AccLib::gConn.setSettings(relayed);
    AccLib::gConn.open();
}

CompanyThroughProxy::~CompanyThroughProxy() {
    // Only the host and port are put back, so other settings changed meanwhile stay. The proxy
    // goes after this body, when gConn no longer runs through it.
    platform::ConnectionSettings direct = AccLib::gConn.settings();
    direct.host = host_;
    direct.port = port_;
    AccLib::gConn.close();
    AccLib::gConn.setSettings(direct);
    AccLib::gConn.open();
}

}  // namespace vt
