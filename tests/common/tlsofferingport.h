#pragma once

// A port of 127.0.0.1 that says yes to libpq's request for TLS and nothing more. libpq looks for the root
// certificate of sslmode=verify-full before the handshake begins, so that a missing one shows without a
// server or a certificate of the test's. It answers one connection after another until it goes.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

class TlsOfferingPort
{
public:
    TlsOfferingPort()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            ::listen(m_socket, 8) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~TlsOfferingPort()
    {
        ::shutdown(m_socket, SHUT_RDWR); // ends the accept() it waits in
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_socket);
    }
    TlsOfferingPort(const TlsOfferingPort &) = delete;
    TlsOfferingPort &operator=(const TlsOfferingPort &) = delete;

    int port() const { return m_port; } // 0: none could be had

private:
    void serve() const
    {
        for (;;) {
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                return;
            char request[8]; // the SSLRequest: its length and code
            if (::recv(client, request, sizeof request, MSG_WAITALL) == sizeof request)
                ::send(client, "S", 1, MSG_NOSIGNAL);
            char rest[256];
            while (::recv(client, rest, sizeof rest, 0) > 0) {
            }
            ::close(client);
        }
    }

    int m_socket = -1;
    int m_port = 0;
    std::thread m_thread;
};
