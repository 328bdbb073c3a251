// The sockets around the service: HTTP and WebSocket on one port, on one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace apsis::server {

class Service;

class Listener {
public:
    // Port 0 is any free one. Throws, with a line for the operator, when it cannot listen there.
    Listener(const std::string& address, std::uint16_t port);
    ~Listener();

    // "address:port", with the port that it has really got.
    std::string authority() const;
    // Serves and ticks the service until SIGINT or SIGTERM, or after SIGHUP until the last player has left:
    // until nobody has been subscribed or asked anything for a few seconds. The service must be destroyed
    // first, since it holds on to connections.
    void run(Service& service);

private:
    struct Sockets;
    std::unique_ptr<Sockets> sockets_;
};

}  // namespace apsis::server
