#include "engine/net/BeastWsTransport.h"

#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <deque>
#include <functional>
#include <thread>

#include "engine/net/WsClient.h"

namespace engine {
namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace http = beast::http;
namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// The lowest layer of both streams: a TCP stream whose rate policy (unlimited) also carries a hook that Beast's
// closing handshake reaches through the teardown below. Beast sends a close frame on its own when a frame
// breaks the protocol, and then waits for the peer without any time-out; the hook lets the session bound it.
struct CloseWatch : beast::unlimited_rate_policy {
  std::function<void()> onTeardown;
};
using WatchedTcp = beast::basic_stream<tcp, asio::any_io_executor, CloseWatch>;

// Found by argument-dependent lookup from Beast's close and read operations, in place of Beast's own
// overloads, which they then call.
template <class Handler>
void async_teardown(beast::role_type role, WatchedTcp& stream, Handler&& handler) {
  if (stream.rate_policy().onTeardown) stream.rate_policy().onTeardown();
  websocket::async_teardown(role, stream.socket(), std::forward<Handler>(handler));
}

template <class Handler>
void async_teardown(beast::role_type role, beast::ssl_stream<WatchedTcp>& stream, Handler&& handler) {
  auto& tcpStream = beast::get_lowest_layer(stream);
  if (tcpStream.rate_policy().onTeardown) tcpStream.rate_policy().onTeardown();
  beast::async_teardown(role, stream, std::forward<Handler>(handler));
}

// The connection's state machine. Every handler runs on one strand: the worker runs them, and so does the
// main thread when it sends (see BeastWsTransport::send).
using Strand = asio::strand<asio::io_context::executor_type>;

class Session {
 public:
  virtual ~Session() = default;
  virtual void start() = 0;
  virtual void send(std::vector<std::uint8_t> bytes, bool binary) = 0;
  virtual void close() = 0;
};

template <class Stream>
class SessionOf : public Session, public std::enable_shared_from_this<SessionOf<Stream>> {
 public:
  template <class... StreamArgs>
  SessionOf(const Strand& strand, WsAddress address, std::vector<std::string> protocols, WsTransport::Sink sink,
            StreamArgs&&... streamArgs)
      : _resolver(strand),
        _deadline(strand),
        _closeDeadline(strand),
        _ws(std::forward<StreamArgs>(streamArgs)...),
        _address(std::move(address)),
        _protocols(std::move(protocols)),
        _sink(std::move(sink)) {}

  void start() override {
    auto self = this->shared_from_this();
    _deadline.expires_after(std::chrono::seconds(WsClient::kConnectTimeoutSeconds));
    _deadline.async_wait([self](beast::error_code ec) {
      if (ec || self->_opened || self->_finished) return;
      self->_timedOut = true;
      self->abortConnect();
    });
    _resolver.async_resolve(_address.host, std::to_string(_address.port),
                            [self](beast::error_code ec, tcp::resolver::results_type results) {
                              if (ec || self->_closing || self->_timedOut) return self->failConnect(ec);
                              self->connect(results);
                            });
  }

  void send(std::vector<std::uint8_t> bytes, bool binary) override {
    if (_finished || _closing) return;
    _writes.push_back(Outgoing{std::move(bytes), binary});
    if (_opened && _writes.size() == 1) writeNext();
  }

  void close() override {
    if (_finished || _closing) return;
    _closing = true;
    if (!_opened) return abortConnect();
    auto self = this->shared_from_this();
    _ws.async_close(websocket::close_code::normal, [self](beast::error_code) { self->finish(WsEvent::Kind::Closed); });
    watchClose();
  }

 private:
  struct Outgoing {
    std::vector<std::uint8_t> bytes;
    bool binary;
  };

  void connect(const tcp::resolver::results_type& results) {
    auto self = this->shared_from_this();
    beast::get_lowest_layer(_ws).async_connect(results, [self](beast::error_code ec, const tcp::endpoint&) {
      if (ec || self->_closing || self->_timedOut) return self->failConnect(ec);
      self->secure();
    });
  }

  void secure() {
    auto self = this->shared_from_this();
    if constexpr (std::is_same_v<Stream, websocket::stream<beast::ssl_stream<WatchedTcp>>>) {
      auto& tls = _ws.next_layer();
      if (!SSL_set_tlsext_host_name(tls.native_handle(), _address.host.c_str())) return failConnect({});
      tls.set_verify_mode(ssl::verify_peer);
      tls.set_verify_callback(ssl::host_name_verification(_address.host));
      tls.async_handshake(ssl::stream_base::client, [self](beast::error_code ec) {
        if (ec || self->_closing || self->_timedOut) return self->failConnect(ec);
        self->handshake();
      });
    } else {
      handshake();
    }
  }

  void handshake() {
    websocket::stream_base::timeout timeouts{};
    // The opening handshake is bounded by the connect deadline; the closing one by this.
    timeouts.handshake_timeout = std::chrono::seconds(WsClient::kConnectTimeoutSeconds);
    timeouts.idle_timeout = websocket::stream_base::none();
    timeouts.keep_alive_pings = false;
    _ws.set_option(timeouts);
    std::string protocols;
    for (const auto& p : _protocols) protocols += (protocols.empty() ? "" : ", ") + p;
    _ws.set_option(websocket::stream_base::decorator([protocols](websocket::request_type& req) {
      if (!protocols.empty()) req.set(http::field::sec_websocket_protocol, protocols);
    }));
    _ws.read_message_max(WsClient::kMaxMessageBytes);
    _ws.control_callback([this](websocket::frame_type kind, beast::string_view) {
      if (kind == websocket::frame_type::close) _peerClosed = true;
    });
    // Runs inside Beast's operations, on the strand; the session owns the stream and so outlives the hook.
    beast::get_lowest_layer(_ws).rate_policy().onTeardown = [this] { watchClose(); };
    auto self = this->shared_from_this();
    _ws.async_handshake(_address.hostHeader(), _address.target, [self](beast::error_code ec) {
      if (ec || self->_closing || self->_timedOut) return self->failConnect(ec);
      self->opened();
    });
  }

  void opened() {
    if (_finished) return;
    _opened = true;
    _deadline.cancel();
    WsEvent e;
    e.kind = WsEvent::Kind::Opened;
    _sink(std::move(e));
    read();
    if (!_writes.empty()) writeNext();
  }

  void read() {
    auto self = this->shared_from_this();
    _ws.async_read(_buffer, [self](beast::error_code ec, std::size_t) { self->onRead(ec); });
  }

  void onRead(beast::error_code ec) {
    if (_finished) return;
    if (ec == websocket::error::closed || (ec && _closing)) return finish(WsEvent::Kind::Closed);
    if (ec) return fail(ec == beast::error::timeout ? WsError::Timeout : WsError::Other);
    WsEvent e;
    e.kind = WsEvent::Kind::Message;
    auto data = _buffer.data();
    const auto* begin = static_cast<const std::uint8_t*>(data.data());
    e.bytes.assign(begin, begin + data.size());
    e.binary = _ws.got_binary();
    _buffer.consume(_buffer.size());
    _sink(std::move(e));
    read();
  }

  void writeNext() {
    auto self = this->shared_from_this();
    _ws.binary(_writes.front().binary);
    _ws.async_write(asio::buffer(_writes.front().bytes), [self](beast::error_code ec, std::size_t) {
      if (self->_finished) return;
      if (ec) return self->_closing ? self->finish(WsEvent::Kind::Closed) : self->fail(WsError::Other);
      self->_writes.pop_front();
      if (!self->_writes.empty()) self->writeNext();
    });
  }

  // Our close frame is out (from close(), or from Beast after a frame that broke the protocol): the peer gets
  // a bounded time to answer it and end the connection. A peer that never answered is a failure; one whose
  // close came first and only lingers on the socket has closed normally.
  void watchClose() {
    if (_closeWatched || _finished) return;
    _closeWatched = true;
    auto self = this->shared_from_this();
    _closeDeadline.expires_after(std::chrono::seconds(WsClient::kCloseTimeoutSeconds));
    _closeDeadline.async_wait([self](beast::error_code ec) {
      if (ec || self->_finished) return;
      if (self->_peerClosed) return self->finish(WsEvent::Kind::Closed);
      self->fail(WsError::Other);
    });
  }

  void abortConnect() {
    beast::error_code ignored;
    _resolver.cancel();
    beast::get_lowest_layer(_ws).socket().close(ignored);
  }

  // A close() while connecting ends quietly; the deadline or a handshake time-out is a time-out.
  void failConnect(beast::error_code ec) {
    if (_timedOut || ec == beast::error::timeout) return fail(WsError::Timeout);
    if (_closing) return finish(WsEvent::Kind::Closed);
    fail(WsError::ConnectionFailed);
  }

  void fail(WsError error) {
    if (_finished) return;
    WsEvent e;
    e.kind = WsEvent::Kind::Failed;
    e.error = error;
    end(std::move(e));
  }

  void finish(WsEvent::Kind kind) {
    if (_finished) return;
    WsEvent e;
    e.kind = kind;
    end(std::move(e));
  }

  void end(WsEvent e) {
    _finished = true;
    _deadline.cancel();
    _closeDeadline.cancel();
    _writes.clear();
    abortConnect();
    _sink(std::move(e));
  }

  tcp::resolver _resolver;
  asio::steady_timer _deadline;
  asio::steady_timer _closeDeadline;
  Stream _ws;
  beast::flat_buffer _buffer;
  WsAddress _address;
  std::vector<std::string> _protocols;
  WsTransport::Sink _sink;
  std::deque<Outgoing> _writes;
  bool _opened = false;
  bool _closing = false;
  bool _finished = false;
  bool _timedOut = false;
  bool _closeWatched = false;
  bool _peerClosed = false;
};

using PlainStream = websocket::stream<WatchedTcp>;
using TlsStream = websocket::stream<beast::ssl_stream<WatchedTcp>>;

}  // namespace

struct BeastWsTransport::Impl {
  // Destroyed in reverse: the io_context (and the handlers that hold the session) before the TLS context.
  std::unique_ptr<ssl::context> tls;
  asio::io_context ioc;
  Strand strand{asio::make_strand(ioc)};
  std::shared_ptr<Session> session;
  std::thread worker;
};

BeastWsTransport::BeastWsTransport() : _impl(std::make_unique<Impl>()) {}

BeastWsTransport::~BeastWsTransport() {
  _impl->ioc.stop();
  if (_impl->worker.joinable()) _impl->worker.join();
  _impl->session.reset();
}

void BeastWsTransport::start(const WsAddress& address, const std::vector<std::string>& protocols, Sink sink) {
  if (_impl->session) return;
  if (address.secure) {
    _impl->tls = std::make_unique<ssl::context>(ssl::context::tls_client);
    _impl->tls->set_default_verify_paths();
    _impl->tls->set_verify_mode(ssl::verify_peer);
    _impl->session = std::make_shared<SessionOf<TlsStream>>(_impl->strand, address, protocols, std::move(sink),
                                                            _impl->strand, *_impl->tls);
  } else {
    _impl->session =
        std::make_shared<SessionOf<PlainStream>>(_impl->strand, address, protocols, std::move(sink), _impl->strand);
  }
  std::shared_ptr<Session> session = _impl->session;
  asio::post(_impl->strand, [session] { session->start(); });
  Impl* impl = _impl.get();
  _impl->worker = std::thread([impl] { impl->ioc.run(); });
}

void BeastWsTransport::send(std::vector<std::uint8_t> bytes, bool binary) {
  std::shared_ptr<Session> session = _impl->session;
  if (!session) return;
  asio::post(_impl->strand,
             [session, bytes = std::move(bytes), binary]() mutable { session->send(std::move(bytes), binary); });
  // Run it here unless the worker is inside the strand: the frame then leaves without waiting for the worker
  // to wake up, which costs a round trip on loopback as much as the rest of the send. Never blocks.
  _impl->ioc.poll();
}

void BeastWsTransport::close() {
  std::shared_ptr<Session> session = _impl->session;
  if (!session) return;
  asio::post(_impl->strand, [session] { session->close(); });
}

}  // namespace engine
