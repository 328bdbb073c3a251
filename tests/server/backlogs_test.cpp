// Sockets that fall behind: each only so far, and all of them together only so far, when the furthest behind
// give way. Each test message is a text of its own but the broadcast, which every socket shares.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "server/shell/backlogs.h"

namespace apsis::server {
namespace {

// The tests push messages at sockets opened on one Backlogs, then check which close and what is
// still counted. The fixture stands for the owner of the texts: it raises texts before calling
// add, because Backlogs reads that total through a callback, and the close callback takes a closed
// socket's own texts off again.
constexpr std::size_t kMessage = 1000;
constexpr std::size_t kSockets = 4;

class SocketBacklogs : public testing::Test {
protected:
    SocketBacklogs() {
        for (std::size_t i = 0; i < kSockets; ++i) {
            sockets.push_back(backlogs.open([this, i] {
                closed.push_back(i);
                texts -= own_texts[i];
                own_texts[i] = 0;
            }));
        }
    }

    bool pushOwn(std::size_t socket, int count = 1) {
        bool is_open = true;
        for (int i = 0; i < count && is_open; ++i) {
            own_texts[socket] += kMessage;
            texts += kMessage;
            is_open = sockets[socket].add(kMessage);
            // If add has just closed the socket, the close callback has already set its own_texts
            // to zero. A socket closed earlier gets no second callback, so the message counted
            // above is taken back here.
            if (!is_open && own_texts[socket] > 0) {
                texts -= kMessage;
                own_texts[socket] -= kMessage;
            }
        }
        return is_open;
    }

    Backlogs backlogs{{.per_socket = 10 * kMessage, .total = 12 * kMessage}, [this] { return texts; }};
    std::size_t texts = 0;
    std::array<std::size_t, kSockets> own_texts{};
    std::vector<std::size_t> closed;
    // Declared last and so destroyed first, while backlogs and the counts that the callbacks use
    // still exist.
    std::vector<Backlogs::Backlog> sockets;
};

TEST_F(SocketBacklogs, OneTooFarBehindCloses) {
    EXPECT_TRUE(pushOwn(0, 9));
    EXPECT_FALSE(pushOwn(0)) << "ten messages and their entries are more than ten messages";
    EXPECT_EQ(closed, std::vector<std::size_t>{0});
    EXPECT_FALSE(pushOwn(0));
    EXPECT_EQ(backlogs.sockets(), kSockets - 1);
    EXPECT_EQ(backlogs.unsent(), 0u);

    EXPECT_TRUE(pushOwn(1, 9));
    sockets[1].sent(kMessage);
    texts -= kMessage;
    own_texts[1] -= kMessage;
    EXPECT_TRUE(pushOwn(1)) << "what has been sent no longer counts";
}

TEST_F(SocketBacklogs, TheFurthestBehindCloseWhenAllHoldTooMuch) {
    EXPECT_TRUE(pushOwn(0, 6));
    EXPECT_TRUE(pushOwn(1, 2));
    EXPECT_TRUE(pushOwn(2, 1));
    EXPECT_TRUE(pushOwn(3, 3)) << "the one that a message takes past the bound need not be the one to go";
    // Twelve texts fill the total of 12,000 and their entries take it over. Socket 0 holds six and
    // goes, leaving 2 + 1 + 3.
    EXPECT_EQ(closed, std::vector<std::size_t>{0});
    EXPECT_EQ(backlogs.held(), 6 * (kMessage + kBacklogEntryBytes));

    texts += kMessage;
    for (std::size_t i = 1; i < kSockets; ++i) EXPECT_TRUE(sockets[i].add(kMessage));
    EXPECT_EQ(backlogs.held(), 7 * kMessage + 9 * kBacklogEntryBytes) << "a broadcast is held once";
    EXPECT_EQ(backlogs.unsent(), 9 * (kMessage + kBacklogEntryBytes));

    // Socket 3 would hold nine messages, within its own bound, but twelve texts and fourteen
    // entries exceed the total.
    EXPECT_FALSE(pushOwn(3, 5)) << "but it goes when it is the furthest behind";
    EXPECT_EQ(closed, (std::vector<std::size_t>{0, 3}));
    EXPECT_EQ(backlogs.sockets(), 2u);
    EXPECT_LE(backlogs.held(), 12 * kMessage);
}

}  // namespace
}  // namespace apsis::server
