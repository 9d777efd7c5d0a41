/*
 * Checks the platform WebSocket client against real sockets on the loopback address. The fixture
 * starts a RoomServer on a free port for the ordinary exchanges, StalledPeer holds back its reads
 * so that a close or a destruction meets an unfinished write, and TlsEchoServer plays the TLS side
 * with a certificate made on the spot. Both hand-written peers serve one connection on a thread of
 * their own, while the client's events are dispatched from the test's thread, through TestPeer or
 * a loop around DispatchMessageQueue.
 */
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

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/ioctl.h>
#include <thread>
#include <vector>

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
        // Port 0 lets the system pick a free port, so Url() has a meaning only after Start() has
        // succeeded.
        ASSERT_TRUE(server_->Start("127.0.0.1", 0));
    }
    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(server_->Port()) + "/"; }
    std::unique_ptr<RoomServer> server_;
};

TEST_F(WebSocketClientTest, ASendBeforeTheOpenIsLostAndOneAfterItArrives) {
    TestPeer peer(Url());
    EXPECT_EQ(peer.client.GetState(), platform::WebSocketState::Connecting);
    // No dispatch has run yet, so the client is still connecting when this goes out.
    peer.Send({{"type", "checkRoom"}, {"roomCode", "early"}});
    ASSERT_TRUE(peer.WaitOpen());
    EXPECT_EQ(peer.client.GetState(), platform::WebSocketState::Open);
    peer.Send({{"type", "checkRoom"}, {"roomCode", "late"}});
    const auto reply = peer.Next();
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["roomId"], "late");
    // The first reply being "late" is not enough: an answer to "early" could still follow it, and
    // the empty drain rules that out.
    EXPECT_TRUE(peer.Drain().empty());
}

TEST_F(WebSocketClientTest, MessagesArriveInOrder) {
    TestPeer peer(Url());
    ASSERT_TRUE(peer.WaitOpen());
    for (int i = 0; i < 20; ++i) {
        // The room code doubles as a sequence number, since the server's answer carries it back as
        // roomId.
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
    // Close() only begins the closing; the state becomes Closed once the close event has been
    // waited for.
    EXPECT_EQ(peer.client.GetState(), platform::WebSocketState::Closing);
    ASSERT_TRUE(peer.WaitClosed());
    EXPECT_EQ(peer.client.GetState(), platform::WebSocketState::Closed);
    EXPECT_TRUE(peer.errors.empty());
    peer.Send({{"type", "checkRoom"}, {"roomCode", "1"}});
    // Success here means that the whole bound passes in silence, so it is kept short.
    EXPECT_FALSE(peer.Next(std::chrono::milliseconds(100)));
}

TEST_F(WebSocketClientTest, FailuresAreReportedAsAnErrorAndAClose) {
    // A port that nothing listens on: bind one, read it, free it.
    std::uint16_t freePort = 0;
    {
        // The probe's scope ends before the client connects, which frees the port again. The
        // fixture's own server holds a different port meanwhile.
        RoomServerOptions options;
        RoomServer probe(options);
        ASSERT_TRUE(probe.Start("127.0.0.1", 0));
        freePort = probe.Port();
    }
    // The rows are a port without a listener, a scheme that is not WebSocket, an empty host and a
    // port above 65535. The client must report all four in the same way, whether the fault lies in
    // the URL or in the connection.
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
        // Exactly one error: a failure reported twice would break the test as surely as one not
        // reported.
        ASSERT_EQ(peer.errors.size(), 1u);
        EXPECT_FALSE(peer.errors[0].empty());
        EXPECT_EQ(peer.client.GetState(), platform::WebSocketState::Closed);
    }
}

TEST_F(WebSocketClientTest, DestroyingAnOpenClientClosesTheConnection) {
    {
        TestPeer peer(Url());
        ASSERT_TRUE(peer.WaitOpen());
        // The server counts connections on its own side, so the count is polled rather than read
        // once after the open.
        ASSERT_TRUE(peer.WaitFor([&] { return server_->ConnectionCount() == 1; }, std::chrono::seconds(5)));
    }
    TestPeer watcher(Url());
    ASSERT_TRUE(watcher.WaitOpen());
    // The watcher is itself connected, so a count of one means that the first connection is gone;
    // if it were still held, the count would stay at two.
    EXPECT_TRUE(watcher.WaitFor([&] { return server_->ConnectionCount() == 1; }, std::chrono::seconds(5)));
}

// A peer that accepts one WebSocket connection and then reads nothing until it is let go, so that a large message
// from the client stays in the middle of its write; then it reads every message and answers the close.
class StalledPeer {
public:
    StalledPeer() {
        acceptor_.open(asio::ip::tcp::v4());
        // A small receive window (inherited by the accepted socket) keeps most of a large message in the writer.
        const int window = 4096;
        ::setsockopt(acceptor_.native_handle(), SOL_SOCKET, SO_RCVBUF, &window, sizeof(window));
        acceptor_.bind({asio::ip::make_address("127.0.0.1"), 0});
        acceptor_.listen();
        port = acceptor_.local_endpoint().port();
        // The thread starts last, in the constructor's body: by then every member it uses is
        // built, including those declared after thread_, and the port is known.
        thread_ = std::thread([this] { Serve(); });
    }
    ~StalledPeer() {
        // Letting go first spares the join below the rest of Serve()'s ten-second wait. The join
        // must come before the members are destroyed, because Serve() uses them.
        LetGo();
        beast::error_code ignored;
        acceptor_.close(ignored);
        thread_.join();
    }
    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port) + "/"; }
    // Waits until the client's bytes have begun to arrive: its write is under way.
    bool WaitWriting() {
        std::unique_lock lock(mutex_);
        // This also returns true when the connection ended early, because End() sets writing_ as
        // well.
        return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return writing_; });
    }
    void LetGo() {
        std::lock_guard lock(mutex_);
        letGo_ = true;
        changed_.notify_all();
    }
    // The messages read after being let go, once the connection has ended.
    std::vector<std::string> Received() {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(10), [this] { return ended_; });
        return received_;
    }
    std::uint16_t port = 0;

private:
    void Serve() {
        beast::error_code ec;
        asio::ip::tcp::socket socket(ioc_);
        acceptor_.accept(socket, ec);
        if (ec) {
            return End();
        }
        beast::websocket::stream<asio::ip::tcp::socket> ws(std::move(socket));
        // The limit is raised to 64 MiB, well above the 12 MiB message that the tests send.
        ws.read_message_max(64 << 20);
        ws.accept(ec);
        if (ec) {
            return End();
        }
        // FIONREAD tells how many bytes wait in the socket without taking any out, so the peer can
        // see that a write has begun while still reading nothing. After 1000 rounds of 10 ms,
        // about ten seconds, it goes on regardless.
        for (int waited = 0; waited < 1000; ++waited) {
            int queued = 0;
            ::ioctl(ws.next_layer().native_handle(), FIONREAD, &queued);
            if (queued > 0) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        {
            std::unique_lock lock(mutex_);
            writing_ = true;
            changed_.notify_all();
            // The wait releases the mutex, which LetGo() needs in order to set the flag. The bound
            // keeps the thread from hanging if a test never lets go.
            changed_.wait_for(lock, std::chrono::seconds(10), [this] { return letGo_; });
        }
        for (;;) {
            // A fresh buffer for each message, since read() appends to what the buffer already
            // holds.
            beast::flat_buffer buffer;
            ws.read(buffer, ec); // answers the client's close, then ends with "closed"
            if (ec) {
                break;
            }
            std::lock_guard lock(mutex_);
            received_.push_back(beast::buffers_to_string(buffer.data()));
        }
        End();
    }
    void End() {
        std::lock_guard lock(mutex_);
        // Setting writing_ too wakes a test that waits in WaitWriting() when the accept has
        // failed, instead of leaving it to its timeout.
        ended_ = writing_ = true;
        changed_.notify_all();
    }

    asio::io_context ioc_;
    asio::ip::tcp::acceptor acceptor_{ioc_};
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool writing_ = false, letGo_ = false, ended_ = false;
    std::vector<std::string> received_;
};

std::string Pattern(std::size_t bytes, char first) {
    std::string text(bytes, ' ');
    for (std::size_t i = 0; i < bytes; ++i) {
        // The letters run through the alphabet from the first one and wrap around: with 'q', index
        // 0 gives (16 + 0) % 26 = 16, a 'q', and index 10 gives (16 + 10) % 26 = 0, an 'a'.
        // Messages with different first letters differ at every index, so a mix of two would show.
        text[i] = static_cast<char>('a' + (first - 'a' + i % 26) % 26);
    }
    return text;
}

// A device leaves the room (its connection is closed) while a long message is still being written: the close frame
// goes out after the part already under way (the rest of that message is not sent), the messages still waiting are
// dropped, and the peer never reads a message that was changed while it was written.
TEST(WebSocketClientCloseTest, ClosingWhileAMessageIsBeingWrittenEndsCleanly) {
    StalledPeer peer;
    platform::WebSocketClient client(peer.Url());
    bool opened = false, closed = false;
    std::vector<std::string> errors;
    client.OnOpen = [&] { opened = true; };
    client.OnClose = [&] { closed = true; };
    client.OnError = [&](const std::string& error) { errors.push_back(error); };
    client.Connect();
    // The callbacks run from the dispatch, so the flag can change only inside this loop; it gives
    // up after about ten seconds.
    for (int i = 0; i < 1000 && !opened; ++i) {
        client.DispatchMessageQueue();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(opened);
    // 12 MiB is far more than the small receive window takes in, so the write cannot finish while
    // the peer holds back.
    const std::string writing = Pattern(12 << 20, 'a');
    client.Send(writing);
    // This one has to wait behind the first, and the close must drop it.
    client.Send(Pattern(1 << 20, 'q'));
    ASSERT_TRUE(peer.WaitWriting());
    // The order matters: the close is asked for while the peer still reads nothing, so it meets
    // the write half done.
    client.Close();
    peer.LetGo();
    // An empty list passes as well, since the message cut off by the close need not arrive.
    // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of text.
    for (const std::string& message : peer.Received())
        EXPECT_TRUE(message == writing) << "a message of " << message.size() << " bytes, not the one being written";
    for (int i = 0; i < 1000 && !closed; ++i) {
        client.DispatchMessageQueue();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(closed);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The same device killed while the peer reads nothing: the destructor's wait for the close runs out, the write in
// flight is aborted, and its message is let go once.
TEST(WebSocketClientCloseTest, DestroyingAClientWhoseWriteIsStuckLetsItsMessageGoOnce) {
    StalledPeer peer;
    {
        platform::WebSocketOptions options;
        // Much shorter than the ten seconds the peer holds back, so the client's wait runs out
        // while the peer is still not reading.
        options.closeTimeoutMs = 200;
        platform::WebSocketClient client(peer.Url(), options);
        bool opened = false;
        client.OnOpen = [&] { opened = true; };
        client.Connect();
        for (int i = 0; i < 1000 && !opened; ++i) {
            client.DispatchMessageQueue();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(opened);
        client.Send(Pattern(12 << 20, 'a'));
        client.Send(Pattern(1 << 20, 'q'));
        ASSERT_TRUE(peer.WaitWriting());
    } // the close handshake cannot finish: the peer is not reading
    // Nothing is asserted after the block: a message released twice would show as a crash or a
    // memory checker's report.
    peer.LetGo();
}

// A self-signed certificate made for the test, for the names it lists.
struct TestCertificate {
    std::string certificatePem;
    std::string keyPem;
};

TestCertificate MakeCertificate(const char* subjectAltNames) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The version field counts from zero, so 2 means X.509 version 3, the one that allows
    // extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Validity starts a minute in the past, so that a certificate used at once is already valid,
    // and ends an hour from now.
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
    // The alternative names decide which host the certificate fits; CA:TRUE lets the same
    // certificate serve as the authority in a caFile.
    for (const auto& [nid, value] :
         {std::pair{NID_subject_alt_name, subjectAltNames}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(cert, ext, -1);
        // X509_add_ext stores a copy, so the original is freed in each round.
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers everything set above; a later change would
    // invalidate it.
    X509_sign(cert, key, EVP_sha256());
    TestCertificate out;
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    // The pointer leads into the BIO's own memory, so the text is copied out before the BIO is
    // freed.
    long size = BIO_get_mem_data(bio, &data);
    out.certificatePem.assign(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    bio = BIO_new(BIO_s_mem());
    // Without a cipher the key is written unencrypted, so the server can load it without a
    // password.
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
        // The thread uses the members, so it must have ended before they are destroyed.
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
        // The layers open from the inside out: the TLS handshake on the inner stream has to
        // succeed before the WebSocket upgrade can be read through it.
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
        // The echo goes out as a text message, and the server then starts the close itself, which
        // is what the client's WaitClosed() sees.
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
    // The process id keeps test processes running side by side from sharing a file; the name keeps
    // the tests within one process apart.
    const auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".pem");
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // path is returned.
    std::ofstream(path) << text;
    return path.string();
}

TEST(WebSocketClientTlsTest, AnUntrustedCertificateIsRefused) {
    const auto certificate = MakeCertificate("IP:127.0.0.1");
    TlsEchoServer server(certificate);
    // No caFile is given, so the client has nothing to which it can trace the self-signed
    // certificate, although the address matches.
    TestPeer peer("wss://127.0.0.1:" + std::to_string(server.port) + "/");
    EXPECT_FALSE(peer.WaitOpen());
    ASSERT_EQ(peer.errors.size(), 1u);
    // The text is OpenSSL's own, which shows that verification ended the connection and not some
    // other failure.
    EXPECT_NE(peer.errors[0].find("certificate verify failed"), std::string::npos) << peer.errors[0];
}

TEST(WebSocketClientTlsTest, ATrustedCertificateForTheHostConnects) {
    const auto certificate = MakeCertificate("IP:127.0.0.1");
    const auto caFile = WriteTempFile("larkmoor-ca", certificate.certificatePem);
    TlsEchoServer server(certificate);
    platform::WebSocketOptions options;
    // The certificate is its own issuer, so the file that names it as the authority is enough to
    // verify it.
    options.caFile = caFile;
    TestPeer peer("wss://127.0.0.1:" + std::to_string(server.port) + "/rooms", options);
    ASSERT_TRUE(peer.WaitOpen()) << (peer.errors.empty() ? "" : peer.errors[0]);
    peer.SendText("hello");
    // The raw queue is watched instead of calling Next(), because "hello" is not JSON and would
    // come back as a discarded value.
    ASSERT_TRUE(peer.WaitFor([&] { return !peer.messages.empty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(peer.messages.front(), "hello");
    EXPECT_TRUE(peer.WaitClosed());
    std::filesystem::remove(caFile);
}

TEST(WebSocketClientTlsTest, ATrustedCertificateForAnotherHostIsRefused) {
    // The authority is accepted as in the test above; only the name differs, so the refusal must
    // come from the host check.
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
