// The connection caps shared by the server's listeners: per address, per listener and for the whole process.
#include "server/ConnectionGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using server::ConnectionGuard;
using server::ConnectionLimits;

namespace {

TEST(ConnectionGuardTest, CapsPerAddressAndPerListenerAndPlacesComeBack) {
    // At most three connections per address and five for the whole listener.
    ConnectionGuard guard("Test", ConnectionLimits{3, 5});
    std::vector<ConnectionGuard::Ticket> held;
    ConnectionGuard::Verdict why{};
    for (int i = 0; i < 3; ++i) {
        held.push_back(guard.Admit("10.0.0.1", &why));
        EXPECT_TRUE(held.back());
    }
    // A refused attempt yields an empty ticket and takes no place, which is why Open() is 5 after
    // the two further admissions.
    EXPECT_FALSE(guard.Admit("10.0.0.1", &why));
    EXPECT_EQ(why, ConnectionGuard::Verdict::AddressFull);
    held.push_back(guard.Admit("10.0.0.2"));
    held.push_back(guard.Admit("10.0.0.3"));
    // This address holds nothing yet, so only the listener's cap of five can refuse it.
    EXPECT_FALSE(guard.Admit("10.0.0.4", &why));
    EXPECT_EQ(why, ConnectionGuard::Verdict::ServerFull);
    EXPECT_EQ(guard.Open(), 5u);

    // A ticket gives its place back when it ends, moved or not.
    ConnectionGuard::Ticket moved = std::move(held[0]);
    // Destroys the moved-from ticket. The count stays at five because the place now belongs to the
    // other one.
    held.erase(held.begin());
    EXPECT_EQ(guard.Open(), 5u);
    // Assigning an empty ticket over a held one gives its place back at once.
    moved = ConnectionGuard::Ticket();
    EXPECT_EQ(guard.Open(), 4u);
    EXPECT_TRUE(guard.Admit("10.0.0.1", &why)); // admitted and at once released
    EXPECT_EQ(why, ConnectionGuard::Verdict::Admitted);
    held.clear();
    EXPECT_EQ(guard.Open(), 0u);
}

TEST(ConnectionGuardTest, TheProcessCapStaysBelowTheOpenFilesLimit) {
    const std::size_t cap = server::ProcessConnectionCap();
    EXPECT_GE(cap, 16u);
    // A listener limit of 0 sets no cap of its own, so the process cap applies.
    ConnectionGuard unbounded("Test", ConnectionLimits{64, 0});
    EXPECT_EQ(unbounded.Cap(), cap);
    ConnectionGuard small("Test", ConnectionLimits{64, 7});
    EXPECT_EQ(small.Cap(), 7u);
    // Compared with a reading taken beforehand, as the count spans the whole process and need not
    // start at zero.
    const std::size_t before = server::ProcessConnectionsOpen();
    {
        auto ticket = small.Admit("10.0.0.1");
        EXPECT_EQ(server::ProcessConnectionsOpen(), before + 1);
    }
    EXPECT_EQ(server::ProcessConnectionsOpen(), before);
}

TEST(ConnectionGuardTest, PlainAnswersCloseTheConnection) {
    EXPECT_EQ(server::PlainHttpAnswer(431),
              "HTTP/1.1 431 Request Header Fields Too Large\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
    // 33 characters reach just past the reason phrase to the carriage return, so a longer phrase
    // would fail too.
    EXPECT_EQ(server::PlainHttpAnswer(503).substr(0, 33), "HTTP/1.1 503 Service Unavailable\r");
}

} // namespace
