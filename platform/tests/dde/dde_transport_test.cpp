// The DDE transport between two processes on a private session bus: this
// test process is the client, a child process (this binary again, running
// only DdeTestServer.Serve) the server.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusArgument>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "dde_test_server.h"
#include "platform/dde/dde_client.h"
#include "platform/dde/dde_messages.h"
#include "platform/dde/dde_peers.h"
#include "platform/dde/dde_transport.h"
#include "platform/host/application.h"
#include "platform/kernel/global_memory.h"

namespace {

constexpr const char* kServerEnv = "MVN_DDE_TEST_SERVER";

void StartPlatform() {
  static bool started = false;
  if (started) return;
  started = true;
  static int argc = 1;
  static char name[] = "platform_dde_tests";
  static char* argv[] = {name, nullptr};
  PlatformInit(argc, argv, true);
}

// The child: serves one conversation, then leaves.
TEST(DdeTestServer, Serve) {
  if (std::getenv(kServerEnv) == nullptr) GTEST_SKIP() << "runs only as the server process";
  StartPlatform();
  ASSERT_TRUE(StartDdeTransport());
  std::_Exit(RunTestServer(20));
}

class DdeTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) GTEST_SKIP() << "needs a session bus (dbus-run-session)";
    StartPlatform();
    ASSERT_TRUE(StartDdeTransport());
    blocks_before_ = GlobalBlockCount();
    child_ = fork();
    if (child_ == 0) {
      setenv(kServerEnv, "1", 1);
      execl("/proc/self/exe", "platform_dde_tests", "--gtest_filter=DdeTestServer.Serve", nullptr);
      std::_Exit(127);
    }
    ASSERT_GT(child_, 0);
  }

  void TearDown() override {
    if (child_ > 0) {
      kill(child_, SIGTERM);
      waitpid(child_, nullptr, 0);
    }
  }

  // The server's exit status once it has ended by itself.
  int ServerExit() {
    int status = -1;
    for (int i = 0; i < 500 && waitpid(child_, &status, WNOHANG) == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    child_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Initiates until the child has joined the bus (at most 10 seconds).
  bool Connect(DdeClientConversation& client, const char* application, const char* topic) {
    for (int i = 0; i < 100; ++i) {
      if (client.Initiate(application, topic)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  pid_t child_ = -1;
  std::size_t blocks_before_ = 0;
};

TEST_F(DdeTransportTest, ClientConversationWithAServerInAnotherProcess) {
  {
    DdeClientConversation client;
    ASSERT_TRUE(Connect(client, "Srv", "T"));
    // A second client asking for a topic the server does not offer gets no answer.
    DdeClientConversation other;
    EXPECT_FALSE(other.Initiate("Srv", "Other"));

    EXPECT_EQ(client.Execute("ok", 5000), DdeAck::kPositive);
    EXPECT_EQ(client.Execute("fail", 5000), DdeAck::kNegative);
    EXPECT_EQ(client.Request("greeting", 5000), std::optional<std::string>("hello greeting"));
    EXPECT_EQ(client.Poke("cell", "42", 5000), DdeAck::kPositive);
    client.Terminate(5000);
    EXPECT_FALSE(client.Connected());
  }
  EXPECT_EQ(ServerExit(), 0);
  // Nothing is left over: no peer windows, no blocks held for the peer.
  EXPECT_EQ(PeerWindowCount(), 0u);
  EXPECT_EQ(GlobalBlockCount(), blocks_before_);
}

TEST_F(DdeTransportTest, ServerNamesNoApplicationWhenAskedForAnother) {
  DdeClientConversation client;
  ASSERT_TRUE(Connect(client, "Srv", "T"));
  DdeClientConversation nobody;
  EXPECT_FALSE(nobody.Initiate("NoSuchApp", "T"));
  EXPECT_FALSE(nobody.Initiate("", ""));
}

// A foreign peer that talks D-Bus directly: what the server does with
// malformed posts and with posts from outside a conversation.
class RawPeer {
 public:
  explicit RawPeer(const char* name) : connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)) {}
  ~RawPeer() { QDBusConnection::disconnectFromBus(connection_.name()); }

  // The server's bus name and window, from an Initiate as client window 5.
  bool Initiate(QString* server, uint* window) {
    const QDBusMessage names = connection_.call(QDBusMessage::createMethodCall(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListNames"));
    for (const QString& name : names.arguments().value(0).toStringList()) {
      if (!name.startsWith(kDdeBusNamePrefix)) continue;
      QDBusMessage call = QDBusMessage::createMethodCall(name, kDdeObjectPath, kDdeInterface, "Initiate");
      call << uint(5) << QString("Srv") << QString("T");
      const QDBusMessage reply = connection_.call(call, QDBus::Block, 5000);
      if (reply.type() != QDBusMessage::ReplyMessage) continue;
      const QDBusArgument answers = reply.arguments().value(0).value<QDBusArgument>();
      answers.beginArray();
      while (!answers.atEnd()) {
        QString application, topic;
        answers.beginStructure();
        answers >> *window >> application >> topic;
        answers.endStructure();
        *server = name;
      }
      answers.endArray();
      if (!server->isEmpty()) return true;
    }
    return false;
  }

  // A Post call with the arguments given; the D-Bus error name, empty on success.
  QString Post(const QString& server, const QList<QVariant>& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(server, kDdeObjectPath, kDdeInterface, "Post");
    call.setArguments(arguments);
    const QDBusMessage reply = connection_.call(call, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ErrorMessage ? reply.errorName() : QString();
  }

 private:
  QDBusConnection connection_;
};

QList<QVariant> PostArguments(uint target, uint sender, UINT message, const QString& item, const QByteArray& block,
                              uint block_id = 0) {
  return {QVariant::fromValue(target), QVariant::fromValue(sender), QVariant::fromValue(ushort(message)),
          QVariant::fromValue(item), QVariant::fromValue(ushort(0)), QVariant::fromValue(block_id),
          QVariant::fromValue(block)};
}

TEST_F(DdeTransportTest, MalformedPostsAndStrangersAreRefusedAndTheServerGoesOn) {
  RawPeer peer("raw");
  QString server;
  uint window = 0;
  for (int i = 0; i < 100 && !peer.Initiate(&server, &window); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_FALSE(server.isEmpty());
  const QString malformed = "org.morvane.Dde1.Error.Malformed";
  struct Case {
    const char* what;
    QList<QVariant> arguments;
    QString error;
  };
  const Case cases[] = {
      {"wrong argument types", {QVariant::fromValue(QString("x"))}, malformed},
      {"INITIATE as a post", PostArguments(window, 5, WM_DDE_INITIATE, "", {}), malformed},
      {"unknown message", PostArguments(window, 5, 1234, "", {}), malformed},
      {"block longer than a segment", PostArguments(window, 5, WM_DDE_POKE, "x", QByteArray(70000, 'a')), malformed},
      {"poke without its header", PostArguments(window, 5, WM_DDE_POKE, "x", QByteArray(2, 0)), malformed},
      {"item too long", PostArguments(window, 5, WM_DDE_REQUEST, QString(300, 'i'), {}), malformed},
      {"acknowledgement of commands never sent", PostArguments(window, 5, WM_DDE_ACK, "", {}, 77), malformed},
      {"window outside the conversation", PostArguments(window, 6, WM_DDE_REQUEST, "x", {}),
       "org.morvane.Dde1.Error.NoConversation"},
      {"a well-formed execute", PostArguments(window, 5, WM_DDE_EXECUTE, "", QByteArray("ok"), 9), QString()},
  };
  for (const Case& c : cases) EXPECT_EQ(peer.Post(server, c.arguments), c.error) << c.what;

  // Another bus connection may not post into this conversation.
  RawPeer stranger("stranger");
  EXPECT_EQ(stranger.Post(server, PostArguments(window, 5, WM_DDE_EXECUTE, "", QByteArray("ok"), 9)),
            "org.morvane.Dde1.Error.NoConversation");

  // The server still serves, and ends when its conversation does.
  EXPECT_EQ(peer.Post(server, PostArguments(window, 5, WM_DDE_TERMINATE, "", {})), QString());
  EXPECT_EQ(ServerExit(), 0);
}

}  // namespace
