#pragma once

#include <chrono>
#include <cstddef>

namespace devserver {

// Bounds on what peers may send and what the server holds; all checked before parsing.
struct Limits {
  std::size_t headerBytes = 8 * 1024;
  std::size_t servletBody = 256 * 1024;  // also the cap of raw routes
  std::size_t platformBody = 64 * 1024;
  std::size_t gateBody = 4 * 1024;
  std::size_t socketMessage = 1024 * 1024;
  std::size_t inflatedFrame = 4 * 1024 * 1024;  // a client's binary frame after inflating
  int jsonDepth = 32;
  std::size_t jsonArrayElements = 10000;
  // Open connections: HTTP ones (requests and handshakes under way) and WebSocket sessions count apart, so
  // neither kind can starve the other. Over the HTTP bound a request is answered 503; over the socket bound an
  // upgrade is.
  std::size_t httpConnections = 512;
  std::size_t socketConnections = 512;
  std::size_t heldReplies = 16;                  // delayed and never-answered replies at once
  std::size_t queuedPushes = 256;                // per socket; the oldest is dropped
  std::chrono::milliseconds httpIdle{30000};     // keep-alive
  std::chrono::milliseconds socketIdle{120000};  // a silent socket
  std::chrono::milliseconds socketHandshake{5000};
  // A request (headers and body, or an upgrade) must arrive in full this soon after its first byte may.
  std::chrono::milliseconds requestTime{5000};
  // A socket that has not bound an account (its "CSQ_Init") by then is closed with 1008.
  std::chrono::milliseconds socketInit{10000};
  // Request loops: more than identicalRequests equal requests within identicalWindow, or more than
  // routeRequests on one route within routeWindow, is a loop.
  int identicalRequests = 20;
  std::chrono::milliseconds identicalWindow{5000};
  int routeRequests = 100;
  std::chrono::milliseconds routeWindow{10000};
  // The request log's window in memory (what tests read): the latest entries, at most this many and about
  // this many bytes. A program's log file streams every entry.
  std::size_t logEntries = 10000;
  std::size_t logBytes = 4 * 1024 * 1024;
};

}  // namespace devserver
