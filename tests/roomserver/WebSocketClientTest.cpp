#include "platform/WebSocketClient.h"

// NOTE: Asio's awaitable.hpp uses std::exchange without including <utility> in Boost 1.74, so it comes first.
// clang-format off
#include <utility>
// clang-format on

#include "server/rooms/RoomServer.h"
#include "tests/roomserver/TestPeer.h"

#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <thread>

using server::rooms::RoomServer;
using server::rooms::RoomServerOptions;
using testsupport::TestPeer;
namespace asio = boost::asio;
namespace beast = boost::beast;

namespace {

class WebSocketClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        RoomServerOptions options;
        server_ = std::make_unique<RoomServer>(options);
        ASSERT_TRUE(server_->Start("127.0.0.1", 0));
    }
    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(server_->Port()) + "/"; }
    std::unique_ptr<RoomServer> server_;
};

TEST_F(WebSocketClientTest, ASendBeforeTheOpenIsLostAndOneAfterItArrives) {
    TestPeer peer(Url());
    EXPECT_EQ(peer.client.GetState(), platform::WebSocketState::Connecting);
    peer.Send({{"type", "checkRoom"}, {"roomCode", "early"}});
    ASSERT_TRUE(peer.WaitOpen());
    EXPECT_EQ(peer.client.GetState(), platform::WebSocketState::Open);
    peer.Send({{"type", "checkRoom"}, {"roomCode", "late"}});
    const auto reply = peer.Next();
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["roomId"], "late");
    EXPECT_TRUE(peer.Drain().empty());
}

TEST_F(WebSocketClientTest, MessagesArriveInOrder) {
    TestPeer peer(Url());
    ASSERT_TRUE(peer.WaitOpen());
    for (int i = 0; i < 20; ++i) {
        peer.Send({{"type", "checkRoom"}, {"roomCode", std::to_string(i)}});
    }
    for (int i = 0; i < 20; ++i) {
        const auto m = peer.Next();
        ASSERT_TRUE(m);
        EXPECT_EQ((*m)["roomId"], std::to_string(i));
    }
}

TEST_F(WebSocketClientTest, CloseReportsClosedAndLaterSendsAreDropped) {
    TestPeer peer(Url());
    ASSERT_TRUE(peer.WaitOpen());
    peer.client.Close();
    EXPECT_EQ(peer.client.GetState(), platform::WebSocketState::Closing);
    ASSERT_TRUE(peer.WaitClosed());
    EXPECT_EQ(peer.client.GetState(), platform::WebSocketState::Closed);
    EXPECT_TRUE(peer.errors.empty());
    peer.Send({{"type", "checkRoom"}, {"roomCode", "1"}});
    EXPECT_FALSE(peer.Next(std::chrono::milliseconds(100)));
}

TEST_F(WebSocketClientTest, FailuresAreReportedAsAnErrorAndAClose) {
    // A port that nothing listens on: bind one, read it, free it.
    std::uint16_t freePort = 0;
    {
        RoomServerOptions options;
        RoomServer probe(options);
        ASSERT_TRUE(probe.Start("127.0.0.1", 0));
        freePort = probe.Port();
    }
    const std::string rows[] = {
        "ws://127.0.0.1:" + std::to_string(freePort) + "/",
        "http://127.0.0.1/",
        "ws://:80/",
        "ws://127.0.0.1:99999/",
    };
    for (const auto& url : rows) {
        SCOPED_TRACE(url);
        TestPeer peer(url);
        EXPECT_FALSE(peer.WaitOpen());
        EXPECT_TRUE(peer.closed);
        ASSERT_EQ(peer.errors.size(), 1u);
        EXPECT_FALSE(peer.errors[0].empty());
        EXPECT_EQ(peer.client.GetState(), platform::WebSocketState::Closed);
    }
}

TEST_F(WebSocketClientTest, DestroyingAnOpenClientClosesTheConnection) {
    {
        TestPeer peer(Url());
        ASSERT_TRUE(peer.WaitOpen());
        ASSERT_TRUE(peer.WaitFor([&] { return server_->ConnectionCount() == 1; }, std::chrono::seconds(5)));
    }
    TestPeer watcher(Url());
    ASSERT_TRUE(watcher.WaitOpen());
    EXPECT_TRUE(watcher.WaitFor([&] { return server_->ConnectionCount() == 1; }, std::chrono::seconds(5)));
}

// A self-signed certificate made for the test, for the names it lists.
struct TestCertificate {
    std::string certificatePem;
    std::string keyPem;
};

TestCertificate MakeCertificate(const char* subjectAltNames) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("larkmoor test"), -1,
                               -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    for (const auto& [nid, value] :
         {std::pair{NID_subject_alt_name, subjectAltNames}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    X509_sign(cert, key, EVP_sha256());
    TestCertificate out;
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    out.certificatePem.assign(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    size = BIO_get_mem_data(bio, &data);
    out.keyPem.assign(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    X509_free(cert);
    EVP_PKEY_free(key);
    return out;
}

// A wss:// peer for one connection: TLS handshake, WebSocket accept, one echo, then the end.
class TlsEchoServer {
public:
    explicit TlsEchoServer(const TestCertificate& certificate) {
        tls_.use_certificate_chain(asio::buffer(certificate.certificatePem));
        tls_.use_private_key(asio::buffer(certificate.keyPem), asio::ssl::context::pem);
        acceptor_.open(asio::ip::tcp::v4());
        acceptor_.bind({asio::ip::make_address("127.0.0.1"), 0});
        acceptor_.listen();
        port = acceptor_.local_endpoint().port();
        thread_ = std::thread([this] { Serve(); });
    }
    ~TlsEchoServer() {
        beast::error_code ignored;
        acceptor_.close(ignored);
        thread_.join();
    }
    std::uint16_t port = 0;

private:
    void Serve() {
        beast::error_code ec;
        asio::ip::tcp::socket socket(ioc_);
        acceptor_.accept(socket, ec);
        if (ec) {
            return;
        }
        timeval timeout{5, 0};
        ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        beast::websocket::stream<beast::ssl_stream<asio::ip::tcp::socket>> ws(std::move(socket), tls_);
        ws.next_layer().handshake(asio::ssl::stream_base::server, ec);
        if (ec) {
            return; // the client refused the certificate
        }
        ws.accept(ec);
        beast::flat_buffer buffer;
        ws.read(buffer, ec);
        if (ec) {
            return;
        }
        ws.text(true);
        ws.write(buffer.data(), ec);
        ws.close(beast::websocket::close_code::normal, ec);
    }

    asio::io_context ioc_;
    asio::ssl::context tls_{asio::ssl::context::tls_server};
    asio::ip::tcp::acceptor acceptor_{ioc_};
    std::thread thread_;
};

std::string WriteTempFile(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".pem");
    std::ofstream(path) << text;
    return path.string();
}

TEST(WebSocketClientTlsTest, AnUntrustedCertificateIsRefused) {
    const auto certificate = MakeCertificate("IP:127.0.0.1");
    TlsEchoServer server(certificate);
    TestPeer peer("wss://127.0.0.1:" + std::to_string(server.port) + "/");
    EXPECT_FALSE(peer.WaitOpen());
    ASSERT_EQ(peer.errors.size(), 1u);
    EXPECT_NE(peer.errors[0].find("certificate verify failed"), std::string::npos) << peer.errors[0];
}

TEST(WebSocketClientTlsTest, ATrustedCertificateForTheHostConnects) {
    const auto certificate = MakeCertificate("IP:127.0.0.1");
    const auto caFile = WriteTempFile("larkmoor-ca", certificate.certificatePem);
    TlsEchoServer server(certificate);
    platform::WebSocketOptions options;
    options.caFile = caFile;
    TestPeer peer("wss://127.0.0.1:" + std::to_string(server.port) + "/rooms", options);
    ASSERT_TRUE(peer.WaitOpen()) << (peer.errors.empty() ? "" : peer.errors[0]);
    peer.SendText("hello");
    ASSERT_TRUE(peer.WaitFor([&] { return !peer.messages.empty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(peer.messages.front(), "hello");
    EXPECT_TRUE(peer.WaitClosed());
    std::filesystem::remove(caFile);
}

TEST(WebSocketClientTlsTest, ATrustedCertificateForAnotherHostIsRefused) {
    const auto certificate = MakeCertificate("DNS:rooms.example.org");
    const auto caFile = WriteTempFile("larkmoor-ca-other", certificate.certificatePem);
    TlsEchoServer server(certificate);
    platform::WebSocketOptions options;
    options.caFile = caFile;
    TestPeer peer("wss://127.0.0.1:" + std::to_string(server.port) + "/", options);
    EXPECT_FALSE(peer.WaitOpen());
    ASSERT_EQ(peer.errors.size(), 1u);
    std::filesystem::remove(caFile);
}

} // namespace
