#pragma once
// The Boost side of server/Tls.h, for the services' .cpp files: the shared server context, and RoomStream, a TCP
// socket or a TLS stream over one with the few operations the room server's connections use.

// NOTE: Asio's awaitable.hpp uses std::exchange without including <utility> in Boost 1.74, so it comes first.
// clang-format off
#include <utility>
// clang-format on

#include "server/Tls.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace server {

struct TlsContext {
    boost::asio::ssl::context ssl{boost::asio::ssl::context::tls_server};
};

class RoomStream {
public:
    using tcp = boost::asio::ip::tcp;
    using error_code = boost::system::error_code;
    using executor_type = tcp::socket::executor_type;
    static constexpr std::size_t TLS_READ_CHUNK = 16 * 1024;

    RoomStream(tcp::socket socket, TlsContext* tls) : plain_(socket.get_executor()) {
        if (tls != nullptr) {
            tls_ = std::make_unique<boost::asio::ssl::stream<tcp::socket>>(std::move(socket), tls->ssl);
        } else {
            plain_ = std::move(socket);
        }
    }

    executor_type get_executor() { return Lowest().get_executor(); }
    tcp::socket& Lowest() { return tls_ ? tls_->next_layer() : plain_; }

    // The TLS handshake as a server; at once (posted) for a plain socket.
    template <class Handler> void Handshake(Handler&& handler) {
        if (!tls_) {
            boost::asio::post(get_executor(), [h = std::forward<Handler>(handler)]() mutable { h(error_code()); });
            return;
        }
        tls_->async_handshake(boost::asio::ssl::stream_base::server, std::forward<Handler>(handler));
    }

    template <class Buffers, class Handler> void async_read_some(const Buffers& buffers, Handler&& handler) {
        if (tls_) {
            tls_->async_read_some(buffers, std::forward<Handler>(handler));
        } else {
            plain_.async_read_some(buffers, std::forward<Handler>(handler));
        }
    }
    template <class Buffers, class Handler> void async_write_some(const Buffers& buffers, Handler&& handler) {
        if (tls_) {
            tls_->async_write_some(buffers, std::forward<Handler>(handler));
        } else {
            plain_.async_write_some(buffers, std::forward<Handler>(handler));
        }
    }

    // Calls the handler once bytes can be read without waiting. Over TLS the bytes are decrypted into a small
    // buffer of the stream, which read_some hands out and which is given back once empty.
    template <class Handler> void async_wait_read(Handler&& handler) {
        if (!tls_) {
            plain_.async_wait(tcp::socket::wait_read, std::forward<Handler>(handler));
            return;
        }
        if (pendingSize_ > 0) {
            boost::asio::post(get_executor(), [h = std::forward<Handler>(handler)]() mutable { h(error_code()); });
            return;
        }
        pending_.resize(TLS_READ_CHUNK);
        tls_->async_read_some(boost::asio::buffer(pending_),
                              [this, h = std::forward<Handler>(handler)](error_code ec, std::size_t n) mutable {
                                  pendingSize_ = ec ? 0 : n;
                                  h(ec);
                              });
    }
    // What can be read now; would_block when nothing can.
    std::size_t read_some(const boost::asio::mutable_buffer& buffer, error_code& ec) {
        if (!tls_) {
            return plain_.read_some(buffer, ec);
        }
        if (pendingSize_ == 0) {
            ec = boost::asio::error::would_block;
            return 0;
        }
        const std::size_t n = std::min(buffer.size(), pendingSize_);
        std::memcpy(buffer.data(), pending_.data(), n);
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n));
        pendingSize_ -= n;
        if (pendingSize_ == 0) {
            std::vector<char>().swap(pending_);
        }
        ec = {};
        return n;
    }
    void non_blocking(bool mode, error_code& ec) {
        // Over TLS the socket stays as the TLS layer wants it; reads come from the stream's buffer.
        if (!tls_) {
            plain_.non_blocking(mode, ec);
        }
    }
    void close(error_code& ec) { Lowest().close(ec); }
    tcp::endpoint remote_endpoint(error_code& ec) { return Lowest().remote_endpoint(ec); }

private:
    tcp::socket plain_;
    std::unique_ptr<boost::asio::ssl::stream<tcp::socket>> tls_;
    std::vector<char> pending_;
    std::size_t pendingSize_ = 0;
};

} // namespace server
