// The D-Bus side of the DDE transport: the exported object, the calls to
// other processes, and watching peers leave the bus.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QCoreApplication>

#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/dde/dde_messages.h"
#include "platform/dde/dde_order.h"
#include "platform/dde/dde_peers.h"
#include "platform/dde/dde_translate.h"
#include "platform/dde/dde_transport.h"
#include "platform/dde/hidden_window.h"
#include "platform/host/codepage_1252.h"
#include "platform/kernel/atom.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace {

// One answer to an Initiate. It is marshalled as the D-Bus struct (uss), and a list of answers as
// a(uss).
struct DdeAnswer {
  uint window = 0;
  QString application;
  QString topic;
};

}  // namespace

// Lets QVariant and qdbus_cast carry the type; StartDdeTransport registers it with D-Bus before
// any call is made.
Q_DECLARE_METATYPE(DdeAnswer)

namespace {

// The field order here and in operator>> must match each other and the (uss) signature.
QDBusArgument& operator<<(QDBusArgument& argument, const DdeAnswer& answer) {
  argument.beginStructure();
  argument << answer.window << answer.application << answer.topic;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DdeAnswer& answer) {
  argument.beginStructure();
  argument >> answer.window >> answer.application >> answer.topic;
  argument.endStructure();
  return argument;
}

constexpr const char* kBusWindowClass = "MvDdeBus";
// Private message that makes the bus window serve the queued initiates.
constexpr UINT kServeInitiates = WM_USER + 1;
// Initiates from other processes wait here until the event loop serves
// them; more than this many at once are refused.
constexpr std::size_t kMaxWaitingInitiates = 16;
constexpr int kListNamesTimeoutMs = 1000;
constexpr const char* kErrorMalformed = "org.morvane.Dde1.Error.Malformed";
constexpr const char* kErrorNoConversation = "org.morvane.Dde1.Error.NoConversation";
constexpr const char* kErrorBusy = "org.morvane.Dde1.Error.Busy";

// The bus carries UTF-16 text, while local names and items are in code page 1252.
QString ToBus(const std::string& text) { return QString::fromStdU16String(Utf16From1252(text)); }
std::string FromBus(const QString& text) { return Utf16To1252(text.toStdU16String()); }

class DdeBusObject;

// An Initiate whose reply is delayed, kept together with its already-checked arguments.
struct WaitingInitiate {
  QDBusMessage call;
  std::uint32_t client = 0;
  std::string application;
  std::string topic;
};

struct BusState {
  std::unique_ptr<QDBusConnection> connection;
  std::unique_ptr<DdeBusObject> object;
  std::unique_ptr<QDBusServiceWatcher> watcher;
  QString own_name;
  HWND bus_window = 0;
  std::deque<WaitingInitiate> waiting;
  // While this process answers an Initiate: the peer window of the caller's
  // window and the answers its local windows gave.
  HWND answering_for = 0;
  QList<DdeAnswer> answers;
  // Numbers outgoing posts per peer and releases incoming numbered posts in their sender's order.
  PostOrder<QDBusMessage> order;
};

// Never destroyed at exit: its Qt objects must go before the application
// object (StopDdeTransport), not after it.
BusState& Bus() {
  static BusState* state = new BusState;
  return *state;
}

void SendError(const QDBusMessage& call, const char* name, const QString& text) {
  Bus().connection->send(call.createErrorReply(QString::fromLatin1(name), text));
}

// The peer window of a window of another process, watched so that it goes
// when its process leaves the bus.
HWND PeerFor(const QString& bus_name, std::uint32_t remote) {
  // Each bus name is watched only once, however many of its windows get peer windows.
  BusState& bus = Bus();
  if (bus.watcher && !bus.watcher->watchedServices().contains(bus_name)) {
    bus.watcher->addWatchedService(bus_name);
  }
  return PeerWindowFor(bus_name.toStdString(), remote);
}

// WM_DDE_INITIATE to the top-level windows of this process.
void SendLocalInitiate(HWND client, ATOM application, ATOM topic) {
  std::vector<HWND> windows;
  for (HWND w = GetFirstTopLevelWindow(); w != 0; w = GetWindow(w, GW_HWNDNEXT)) {
    // Skips the client, the bus window and all peer windows, so the Initiate is not relayed back
    // onto the bus.
    if (w != client && w != Bus().bus_window && !IsPeerWindow(w)) windows.push_back(w);
  }
  // The list is collected before any message is sent. IsWindow is checked again because a handler
  // may destroy windows.
  for (HWND w : windows) {
    if (IsWindow(w)) SendMessage(w, WM_DDE_INITIATE, client, MAKELPARAM(application, topic));
  }
}

void AnswerInitiate(WaitingInitiate& request) {
  BusState& bus = Bus();
  const HWND peer = PeerFor(request.call.service(), request.client);
  // A zero peer means no window can stand for the caller, so the call is answered with Busy.
  if (peer == 0) {
    SendError(request.call, kErrorBusy, QStringLiteral("no window for the conversation"));
    return;
  }
  // Empty names travel as atom 0. Atoms added here are deleted after the sends.
  const ATOM application = request.application.empty() ? 0 : GlobalAddAtom(request.application.c_str());
  const ATOM topic = request.topic.empty() ? 0 : GlobalAddAtom(request.topic.c_str());
  // Outbox turns each WM_DDE_ACK to this peer into an entry of `answers`, but only while
  // answering_for is set.
  bus.answering_for = peer;
  bus.answers.clear();
  SendLocalInitiate(peer, application, topic);
  bus.answering_for = 0;
  if (application != 0) GlobalDeleteAtom(application);
  if (topic != 0) GlobalDeleteAtom(topic);
  // A peer window that nobody answered and that has no links is dropped again.
  if (bus.answers.isEmpty() && FindPeer(peer) != nullptr && FindPeer(peer)->links.empty()) {
    DestroyPeerWindow(peer);
  }
  // The reply is sent even when `answers` is empty.
  bus.connection->send(request.call.createReply(QVariant::fromValue(bus.answers)));
}

LRESULT BusWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != kServeInitiates) return DefWindowProc(hwnd, msg, wParam, lParam);
  BusState& bus = Bus();
  // The connection is checked on every pass, because answering may run a program that stops the
  // transport.
  while (!bus.waiting.empty() && bus.connection) {
    WaitingInitiate request = std::move(bus.waiting.front());
    bus.waiting.pop_front();
    AnswerInitiate(request);
  }
  return 0;
}

// Posts from this runtime carry their number as an eighth argument; a
// post without one (from any other D-Bus client) is handled as it comes.
constexpr const char* kPostSignature = "uuqsquay";
constexpr const char* kNumberedPostSignature = "uuqsquayt";

bool ReadPost(const QDBusMessage& call, DdeWireMessage& wire) {
  // The signature check guarantees the seven typed arguments indexed below; the optional number is
  // not read here.
  if (call.signature() != QLatin1String(kPostSignature) && call.signature() != QLatin1String(kNumberedPostSignature))
    return false;
  const QList<QVariant> args = call.arguments();
  wire.target = args[0].toUInt();
  wire.sender = args[1].toUInt();
  wire.message = args[2].value<ushort>();
  wire.item = FromBus(args[3].toString());
  wire.value = args[4].value<ushort>();
  wire.block_id = args[5].toUInt();
  const QByteArray block = args[6].toByteArray();
  wire.block.assign(block.begin(), block.end());
  return true;
}

void ReceivePost(const QDBusMessage& call) {
  DdeWireMessage wire;
  if (!ReadPost(call, wire)) {
    SendError(call, kErrorMalformed, QStringLiteral("the arguments are (u, u, q, s, q, u, ay [, t])"));
    return;
  }
  if (const DdeWireFault fault = CheckWireMessage(wire); fault != DdeWireFault::kNone) {
    SendError(call, kErrorMalformed, QString::fromLatin1(WireFaultText(fault)));
    return;
  }
  // Only the partner of a conversation may post into it.
  DdePeerWindow* peer = FindPeer(call.service().toStdString(), wire.sender);
  const HWND target = static_cast<HWND>(wire.target);
  // The target must be a live local window already linked to this sender's peer window.
  if (peer == nullptr || !IsWindow(target) || !Linked(target, peer->local)) {
    // The answer to a TERMINATE sent from a window that is gone since ends
    // the peer window too.
    if (peer != nullptr && wire.message == WM_DDE_TERMINATE && peer->terminate_sent) {
      DestroyPeerWindow(peer->local);
    }
    SendError(call, kErrorNoConversation, QStringLiteral("no conversation between these windows"));
    return;
  }
  // FromWire builds the local lParam from the wire fields, or gives nothing when it cannot.
  const std::optional<LPARAM> lParam = FromWire(*peer, wire);
  if (!lParam) {
    SendError(call, kErrorMalformed, QStringLiteral("the message cannot be made here"));
    return;
  }
  const HWND local = peer->local;
  // The peer window goes in wParam, so the target sees it as the sender.
  PostMessage(target, wire.message, local, *lParam);
  // The conversation has ended both ways: the peer window is done.
  if (peer->terminate_received && peer->terminate_sent) DestroyPeerWindow(local);
  Bus().connection->send(call.createReply());
}

// Numbered posts are handled in the order their sender posted them.
void ReceivePostInOrder(const QDBusMessage& call) {
  if (call.signature() != QLatin1String(kNumberedPostSignature)) {
    ReceivePost(call);
    return;
  }
  // The eighth argument exists because the signature matched kNumberedPostSignature.
  const std::uint64_t number = call.arguments().at(7).toULongLong();
  // Arrived can release nothing, which holds the post until earlier numbers come, or several posts
  // at once.
  for (const QDBusMessage& due : Bus().order.Arrived(call.service().toStdString(), number, call)) ReceivePost(due);
}

void ReceiveInitiate(const QDBusMessage& call) {
  BusState& bus = Bus();
  const QList<QVariant> args = call.arguments();
  if (call.signature() != QLatin1String("uss")) {
    SendError(call, kErrorMalformed, QStringLiteral("the arguments are (u, s, s)"));
    return;
  }
  WaitingInitiate request{call, args[0].toUInt(), FromBus(args[1].toString()), FromBus(args[2].toString())};
  // The client must be a non-zero window that fits in 16 bits, and each name must fit in an atom.
  if (request.client == 0 || request.client > 0xFFFF ||
      request.application.size() > static_cast<std::size_t>(kMaxAtomName) ||
      request.topic.size() > static_cast<std::size_t>(kMaxAtomName)) {
    SendError(call, kErrorMalformed, QStringLiteral("bad window or name"));
    return;
  }
  // Once 16 initiates are waiting, further ones are refused with Busy.
  if (bus.waiting.size() >= kMaxWaitingInitiates) {
    SendError(call, kErrorBusy, QStringLiteral("too many initiates waiting"));
    return;
  }
  // Answered from the event loop, where a program may be run, not from
  // inside Qt's delivery of the call.
  call.setDelayedReply(true);
  bus.waiting.push_back(std::move(request));
  // The posted message makes BusWindowProc drain the queue later.
  PostMessage(bus.bus_window, kServeInitiates, 0, 0);
}

class DdeBusObject : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override {
    return QStringLiteral(
        "<interface name=\"org.morvane.Dde1\">"
        "<method name=\"Initiate\"><arg name=\"client\" type=\"u\" direction=\"in\"/>"
        "<arg name=\"application\" type=\"s\" direction=\"in\"/>"
        "<arg name=\"topic\" type=\"s\" direction=\"in\"/>"
        "<arg name=\"answers\" type=\"a(uss)\" direction=\"out\"/></method>"
        "<method name=\"Post\"><arg name=\"target\" type=\"u\" direction=\"in\"/>"
        "<arg name=\"sender\" type=\"u\" direction=\"in\"/>"
        "<arg name=\"message\" type=\"q\" direction=\"in\"/>"
        "<arg name=\"item\" type=\"s\" direction=\"in\"/>"
        "<arg name=\"value\" type=\"q\" direction=\"in\"/>"
        "<arg name=\"block_id\" type=\"u\" direction=\"in\"/>"
        "<arg name=\"block\" type=\"ay\" direction=\"in\"/></method>"
        "</interface>");
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    // A call with no interface is also accepted. Returning false leaves the message to Qt.
    if (!message.interface().isEmpty() && message.interface() != QLatin1String(kDdeInterface)) return false;
    if (message.member() == QLatin1String("Post")) {
      ReceivePostInOrder(message);
      return true;
    }
    if (message.member() == QLatin1String("Initiate")) {
      ReceiveInitiate(message);
      return true;
    }
    return false;
  }
};

// The answers of other processes to this process's Initiate, sent to the
// client window as WM_DDE_ACK from peer windows.
void AskPeers(HWND client, ATOM application, ATOM topic) {
  BusState& bus = Bus();
  QDBusMessage list = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames"));
  // Blocks for at most one second.
  const QDBusMessage names = bus.connection->call(list, QDBus::Block, kListNamesTimeoutMs);
  if (names.type() != QDBusMessage::ReplyMessage || names.arguments().isEmpty()) return;
  // Zeroed buffers make a name with atom 0 travel as an empty string.
  char application_name[kMaxAtomName + 1] = {};
  char topic_name[kMaxAtomName + 1] = {};
  if (application != 0) GlobalGetAtomName(application, application_name, sizeof application_name);
  if (topic != 0) GlobalGetAtomName(topic, topic_name, sizeof topic_name);

  // Every process is asked at once; each has the same time to answer.
  std::vector<std::pair<QString, QDBusPendingCall>> calls;
  for (const QString& name : names.arguments().first().toStringList()) {
    // Only other processes of this runtime are asked, identified by the name prefix; this process
    // is skipped.
    if (!name.startsWith(QLatin1String(kDdeBusNamePrefix)) || name == bus.own_name) continue;
    QDBusMessage call = QDBusMessage::createMethodCall(name, QLatin1String(kDdeObjectPath),
                                                       QLatin1String(kDdeInterface), QStringLiteral("Initiate"));
    call << uint(client) << ToBus(application_name) << ToBus(topic_name);
    calls.emplace_back(name, bus.connection->asyncCall(call, kDdeInitiateTimeoutMs));
  }
  for (auto& [name, pending] : calls) {
    // The waits run in turn, but the calls are already in flight, so the total wait is about one
    // timeout.
    pending.waitForFinished();
    const QDBusMessage reply = pending.reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("a(uss)")) continue;
    // The answers name the peer's unique name as sender of later posts.
    const QString owner = reply.service();
    const auto answers = qdbus_cast<QList<DdeAnswer>>(reply.arguments().first());
    for (const DdeAnswer& answer : answers) {
      const std::string answer_application = FromBus(answer.application);
      const std::string answer_topic = FromBus(answer.topic);
      // Bad answers are skipped, and so are all answers once the client window is gone.
      if (answer.window == 0 || answer.window > 0xFFFF || answer_application.size() > kMaxAtomName ||
          answer_topic.size() > kMaxAtomName || !IsWindow(client)) {
        continue;
      }
      const HWND peer = PeerFor(owner, answer.window);
      if (peer == 0) continue;
      // Linking before the ACK lets the client's first post already pass the Linked check in
      // Outbox.
      LinkConversation(client, peer);
      const ATOM a = answer_application.empty() ? 0 : GlobalAddAtom(answer_application.c_str());
      const ATOM t = answer_topic.empty() ? 0 : GlobalAddAtom(answer_topic.c_str());
      // As for every answer to WM_DDE_INITIATE, the client deletes the atoms.
      SendMessage(client, WM_DDE_ACK, peer, MAKELPARAM(a, t));
    }
  }
}

// What local windows send or post to a peer window.
bool Outbox(DdePeerWindow& peer, UINT msg, HWND from, LPARAM lParam) {
  BusState& bus = Bus();
  // During AnswerInitiate, a server's ACK is collected as an answer instead of being posted onto
  // the bus.
  if (msg == WM_DDE_ACK && peer.local == bus.answering_for) {
    // A server window accepting the Initiate being answered.
    const ATOM application = LOWORD(static_cast<std::uintptr_t>(lParam));
    const ATOM topic = HIWORD(static_cast<std::uintptr_t>(lParam));
    char application_name[kMaxAtomName + 1] = {};
    char topic_name[kMaxAtomName + 1] = {};
    if (application != 0) GlobalGetAtomName(application, application_name, sizeof application_name);
    if (topic != 0) GlobalGetAtomName(topic, topic_name, sizeof topic_name);
    // The peer window stands for the client, which deletes the answer's atoms.
    if (application != 0) GlobalDeleteAtom(application);
    if (topic != 0) GlobalDeleteAtom(topic);
    // `from` is the answering server window, and the caller's later posts will target it.
    bus.answers.push_back({uint(from), ToBus(application_name), ToBus(topic_name)});
    LinkConversation(from, peer.local);
    return true;
  }
  // Initiates are never relayed, and windows with no link to this peer cannot post through it.
  if (msg == WM_DDE_INITIATE || !bus.connection || !Linked(from, peer.local)) return false;
  std::optional<DdeWireMessage> wire = ToWire(peer, msg, from, lParam);
  if (!wire) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(QString::fromStdString(peer.bus_name),
                                                     QLatin1String(kDdeObjectPath),
                                                     QLatin1String(kDdeInterface), QStringLiteral("Post"));
  // The argument order must match kNumberedPostSignature; Next supplies the number for this peer.
  call << uint(wire->target) << uint(wire->sender) << QVariant::fromValue(ushort(wire->message))
       << ToBus(wire->item) << QVariant::fromValue(ushort(wire->value)) << uint(wire->block_id)
       << QByteArray(reinterpret_cast<const char*>(wire->block.data()), static_cast<qsizetype>(wire->block.size()))
       << qulonglong(bus.order.Next(peer.bus_name));
  // Posted: the answer is not waited for.
  call.setAutoStartService(false);
  const bool sent = bus.connection->send(call);
  // Only after TERMINATE has been both sent and received is the peer window destroyed.
  if (msg == WM_DDE_TERMINATE) {
    peer.terminate_sent = true;
    if (peer.terminate_received) DestroyPeerWindow(peer.local);
  }
  return sent;
}

}  // namespace

bool StartDdeTransport() {
  BusState& bus = Bus();
  // Calling again once started does nothing.
  if (bus.connection) return true;
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Needs a session bus address and an existing application object.
  if (address == nullptr || *address == '\0' || QCoreApplication::instance() == nullptr) return false;
  auto connection = std::make_unique<QDBusConnection>(QDBusConnection::sessionBus());
  if (!connection->isConnected()) return false;
  qDBusRegisterMetaType<DdeAnswer>();
  qDBusRegisterMetaType<QList<DdeAnswer>>();
  // The bus window must exist before the object is registered, since ReceiveInitiate posts to it.
  bus.bus_window = CreateHiddenWindow(kBusWindowClass, &BusWindowProc, "");
  if (bus.bus_window == 0) return false;
  bus.object = std::make_unique<DdeBusObject>();
  // The bus name is the prefix plus the process id; AskPeers finds other processes by this prefix.
  const QString name = QLatin1String(kDdeBusNamePrefix) + QString::number(::getpid());
  if (!connection->registerVirtualObject(QLatin1String(kDdeObjectPath), bus.object.get()) ||
      !connection->registerService(name)) {
    // Undoes the partial setup; bus.connection stays empty, so a later call can try again.
    connection->unregisterObject(QLatin1String(kDdeObjectPath));
    DestroyWindow(bus.bus_window);
    bus.bus_window = 0;
    bus.object.reset();
    return false;
  }
  bus.own_name = name;
  bus.watcher = std::make_unique<QDBusServiceWatcher>();
  bus.watcher->setConnection(*connection);
  bus.watcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
  QObject::connect(bus.watcher.get(), &QDBusServiceWatcher::serviceUnregistered,
                   [](const QString& gone) {
                     DestroyPeersOf(gone.toStdString());
                     Bus().order.Forget(gone.toStdString());
                     Bus().watcher->removeWatchedService(gone);
                   });
  // The connection is stored last, so a non-empty connection means the transport is fully started.
  bus.connection = std::move(connection);
  SetPeerOutbox(&Outbox);
  return true;
}

void StopDdeTransport() {
  BusState& bus = Bus();
  if (!bus.connection) return;
  // Waiting callers get an error reply instead of none.
  for (WaitingInitiate& request : bus.waiting) SendError(request.call, kErrorBusy, QStringLiteral("leaving the bus"));
  bus.waiting.clear();
  DestroyAllPeers();
  // Unhooked before the connection goes, so no post is attempted on it.
  SetPeerOutbox({});
  bus.connection->unregisterService(bus.own_name);
  bus.connection->unregisterObject(QLatin1String(kDdeObjectPath));
  bus.watcher.reset();
  bus.object.reset();
  bus.connection.reset();
  if (IsWindow(bus.bus_window)) DestroyWindow(bus.bus_window);
  bus.bus_window = 0;
  bus.own_name.clear();
}

void BroadcastDdeInitiate(HWND client, ATOM application, ATOM topic) {
  // Windows of this process answer first, then other processes, but only if the client is still
  // alive.
  SendLocalInitiate(client, application, topic);
  if (Bus().connection && IsWindow(client)) AskPeers(client, application, topic);
}

BOOL PostDdeMessage(HWND to, UINT msg, HWND from, LPARAM lParam) {
  // A message to a peer window is sent synchronously, so whether it reached the bus becomes the
  // result.
  if (IsPeerWindow(to)) return SendMessage(to, msg, from, lParam) != 0 ? TRUE : FALSE;
  return PostMessage(to, msg, from, lParam);
}

bool IsDdePeerWindow(HWND hwnd) { return IsPeerWindow(hwnd); }
