/*
 * Accepts one connection and plays the server's side of an SMTP dialogue with fixed replies, so
 * that a test can check what the sender sent. The port is known as soon as the constructor
 * returns, because binding and listening come before the thread starts. The thread then fills the
 * recorded fields without a lock, so a test reads them only after finish() has joined it.
 */
#pragma once
// A small SMTP peer on 127.0.0.1 for the mail tests (plain transport): one session on its own
// thread, recording the commands and the message data.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <string>
#include <thread>
#include <vector>

namespace vt {

// Serves one SMTP session on its own thread (the sender blocks the test's thread), recording
// the commands and the message data. Every wait is bounded.
class SmtpPeer {
public:
    explicit SmtpPeer(bool refuseLogin = false, int acceptWaitMs = 10000)
        : refuseLogin_(refuseLogin), acceptWaitMs_(acceptWaitMs) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the system for a free port, read back below.
        a.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listener_, 1);
        socklen_t len = sizeof a;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        // Started last, once the listener is ready. The thread uses `this`, so the destructor
        // joins it before the members go.
        thread_ = std::thread([this] { serve(); });
    }
    ~SmtpPeer() {
        finish();
        ::close(listener_);
    }
    // Blocks until the session is over: by QUIT, a closed connection or a wait that ran out.
    // Calling it again does nothing.
    void finish() {
        if (thread_.joinable()) thread_.join();
    }
    int port = 0;
    std::vector<std::string> commands;  // read after finish()
    std::string data;
    std::string login;                  // the decoded AUTH PLAIN credentials

private:
    bool readLine(std::string& line) {
        line.clear();
        for (;;) {
            // One read can carry several lines or part of one; what follows the first CR LF stays
            // in `buffer_` for the next call.
            const auto nl = buffer_.find("\r\n");
            if (nl != std::string::npos) {
                line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 2);
                return true;
            }
            pollfd p{conn_, POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0) return false;
            char chunk[4096];
            const ssize_t n = ::recv(conn_, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }
    void say(const std::string& s) { ::send(conn_, s.data(), s.size(), MSG_NOSIGNAL); }
    // Records the credentials even when the login is refused. The decoded text contains zero bytes
    // between its parts, so compare it by length and not as a C string.
    void plainLogin(const std::string& b64) {
        login = QByteArray::fromBase64(QByteArray::fromStdString(b64)).toStdString();
        say(refuseLogin_ ? "535 5.7.8 Authentication credentials invalid\r\n" : "235 2.7.0 Accepted\r\n");
    }
    void serve() {
        pollfd p{listener_, POLLIN, 0};
        // When no client comes in time, the thread ends and nothing is recorded.
        if (::poll(&p, 1, acceptWaitMs_) <= 0) return;
        conn_ = ::accept(listener_, nullptr, nullptr);
        if (conn_ < 0) return;
        say("220 peer ESMTP\r\n");
        std::string line;
        while (readLine(line)) {
            commands.push_back(line);
            // Ten characters are the length of "AUTH PLAIN", the longest verb compared. The
            // recorded command keeps the sender's own case.
            const std::string verb = QString::fromStdString(line.substr(0, 10)).toUpper().toStdString();
            if (verb.rfind("EHLO", 0) == 0 || verb.rfind("HELO", 0) == 0) {
                say("250-peer\r\n250-AUTH PLAIN\r\n250 8BITMIME\r\n");
            } else if (verb.rfind("AUTH PLAIN", 0) == 0) {
                // "AUTH PLAIN " is 11 characters, so credentials sent along start at index 11. A
                // bare command gets an empty 334 prompt, and they come on the next line.
                if (line.size() > 11) {
                    plainLogin(line.substr(11));
                } else {
                    say("334 \r\n");
                    if (!readLine(line)) break;
                    plainLogin(line);
                }
            } else if (verb.rfind("DATA", 0) == 0) {
                // A line of just "." ends the message. Lines are kept as sent, so a leading dot
                // the sender doubled stays doubled.
                say("354 go ahead\r\n");
                while (readLine(line) && line != ".") data += line + "\r\n";
                say("250 2.0.0 queued\r\n");
            } else if (verb.rfind("QUIT", 0) == 0) {
                say("221 bye\r\n");
                break;
            } else {
                // MAIL, RCPT and unknown verbs are accepted alike.
                say("250 OK\r\n");
            }
        }
        ::close(conn_);
    }

    bool refuseLogin_;
    int acceptWaitMs_;
    int listener_ = -1;
    int conn_ = -1;
    std::string buffer_;
    std::thread thread_;
};

}  // namespace vt
