#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct ssl_ctx_st;
struct ssl_st;

namespace velkor {

/// What one end of TLS trusts or shows. Throws `SocketError` for a file that it cannot use.
class TlsContext {
public:
    /// Trusts only the certificates of that PEM file; with an empty path, the system's.
    static TlsContext ForClient(const std::filesystem::path& trustedCertificates);
    static TlsContext ForServer(const std::filesystem::path& certificateChain,
                                const std::filesystem::path& privateKey);

private:
    friend class TlsSession;

    TlsContext();

    std::shared_ptr<ssl_ctx_st> _context;
};

/// One TLS connection, as a filter that never touches a socket. Failures throw `SocketError`.
class TlsSession {
public:
    /// The server's certificate must be trusted, and be for `host`.
    static TlsSession Connect(const TlsContext& context, const std::string& host);
    static TlsSession Accept(const TlsContext& context);

    /// Takes bytes from the wire, and gives the plain text that they complete.
    std::string Decrypt(std::string_view wire);

    /// Gives the bytes for the wire. Plain text is held back until the peer has been verified, so call it
    /// also with nothing to say.
    std::string Encrypt(std::string_view plain);

private:
    explicit TlsSession(const TlsContext& context);

    /// False when the call has to wait for the peer.
    bool Succeeded(int result) const;

    std::unique_ptr<ssl_st, void (*)(ssl_st*)> _session;
    std::string _heldBack;
};

}  // namespace velkor
