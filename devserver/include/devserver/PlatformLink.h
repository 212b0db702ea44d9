#pragma once

namespace devserver {

class PlatformServer;
class Server;

// Puts a platform server on a started game server with a world: installs it, lays the world's game-data
// members and cluster id over its game data, makes the world's platform accounts on it, and lets zone logins by
// uin and token ask its sessions. The platform must outlive the server's handling (stop the server first).
void linkPlatform(Server& server, PlatformServer& platform);

}  // namespace devserver
