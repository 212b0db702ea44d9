#!/usr/bin/env bash
# The threaded tests under ThreadSanitizer: configures and builds the tsan preset, then runs the test suites that
# start threads or hand work between them. A race report fails its test (ThreadSanitizer's exit code).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

suites=(
  # engine: handles across threads, the main queue, the log and settings, HTTP and WebSocket clients, packages
  RefCounted MainQueue Log Settings HttpServiceTest HttpLoopbackTest WsClientTest WsLoopbackTest
  PackageUpdaterTest PackageUnpackerTest
  # the game: the file loader and the table loader on it, downloads and network pictures
  AsyncFileLoader PrototypeLoaderTest WWWGet PackageDownload NetTextureCache NetImages NetImageSprite
  # the maker library: task thread and queue, HTTP and socket tasks, the platform client over loopback
  TaskQueue TaskThread TaskThreadTimer HttpRequest HttpTask LoopbackTask SocketTask SocketBuffer
  PlatformClientTest NoServerKeyTest OtherServerKeyTest Faults/GameDataFault
  # the Java side and the exports it calls from its own threads
  JavaBridge JniExports
  # the local server's own threads
  HttpFault SocketFault SocketChannel ServerRoutes Stop Limits RequestLog Program PlatformServer Bodies/MalformedRequest
)
regex="^($(IFS='|'; echo "${suites[*]}"))\\."

cmake --preset tsan >/dev/null
cmake --build --preset tsan
TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1}" ctest --preset tsan --no-tests=error -R "$regex"
