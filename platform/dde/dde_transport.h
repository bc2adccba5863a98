// DDE between processes, over the D-Bus session bus.
//
// Every process that joins owns the bus name "org.morvane.Dde1.P<pid>" and
// exports the object /org/morvane/Dde1 with the interface org.morvane.Dde1:
//
//   Initiate(u client, s application, s topic) -> a(uss) answers
//       WM_DDE_INITIATE from the caller's window `client`; each answer is
//       the WM_DDE_ACK of one server window: (window, application, topic).
//   Post(u target, u sender, q message, s item, q value, u block_id, ay block
//        [, t number])
//       A posted WM_DDE_* message (see dde_wire.h for the fields). A
//       runtime numbers its posts to each receiver from 1, and they are
//       handled in that order (dde_order.h); an unnumbered post is handled
//       as it comes.
//
// Names travel as UTF-8 and are Windows-1252 here; blocks travel as bytes.
// A window of another process becomes a peer window here (dde_peers.h), so
// that conversation code sees local windows only. A peer may post only to
// the local windows it is in conversation with; a malformed message gets a
// D-Bus error and reaches no window. Every outgoing call has a timeout.
//
// Without a session bus (no DBUS_SESSION_BUS_ADDRESS) nothing joins and
// DDE stays inside the process.
#pragma once

#include "platform/win_types.h"

inline constexpr const char* kDdeBusNamePrefix = "org.morvane.Dde1.P";
inline constexpr const char* kDdeObjectPath = "/org/morvane/Dde1";
inline constexpr const char* kDdeInterface = "org.morvane.Dde1";

// Joins the session bus; false (quietly) when there is none. Needs the
// platform's application object.
bool StartDdeTransport();
// Leaves the bus; peer windows are destroyed.
void StopDdeTransport();

// How long each peer process may take to answer an Initiate.
inline constexpr int kDdeInitiateTimeoutMs = 2000;

// WM_DDE_INITIATE to every window that may answer: sent to each top-level
// window of this process (peer windows aside), then asked of every other
// process on the bus, whose answers are sent to `client` as WM_DDE_ACK from
// a peer window, inside this call. As for any answer to WM_DDE_INITIATE,
// the client deletes the answer's atoms.
void BroadcastDdeInitiate(HWND client, ATOM application, ATOM topic);

// Posts a DDE message from `from`: into the local queue for a window of
// this process; on the bus at once for a peer window. FALSE when it could
// not go.
BOOL PostDdeMessage(HWND to, UINT msg, HWND from, LPARAM lParam);

// A window that stands for a window of another process.
bool IsDdePeerWindow(HWND hwnd);
