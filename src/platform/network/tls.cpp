/*
 * Runs OpenSSL between two memory buffers, so that the caller moves all bytes to and from the
 * socket. What arrives goes through `Decrypt`, and what `Encrypt` returns must be sent. Handshake
 * replies that `Decrypt` brings about wait in the outgoing buffer until the next `Encrypt`, so
 * each `Decrypt` should be followed by one, even with empty text.
 */
#include "platform/network/tls.h"

#include <fmt/core.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include "platform/network/tcp_socket.h"

namespace velkor {
namespace {

[[noreturn]] void ThrowTlsError(std::string_view what) {
    const char* reason = ERR_reason_error_string(ERR_get_error());
    // Errors left in the thread's queue would mislead a later `SSL_get_error`.
    ERR_clear_error();
    throw SocketError(reason ? fmt::format("{}: {}", what, reason) : std::string(what));
}

}  // namespace

TlsContext::TlsContext() : _context(SSL_CTX_new(TLS_method()), SSL_CTX_free) {
    if (!_context || !SSL_CTX_set_min_proto_version(_context.get(), TLS1_2_VERSION))
        ThrowTlsError("Cannot start TLS");
    SSL_CTX_set_options(_context.get(), SSL_OP_NO_RENEGOTIATION);
}

TlsContext TlsContext::ForClient(const std::filesystem::path& trustedCertificates) {
    TlsContext made;
    SSL_CTX* context = made._context.get();
    // With this a client's handshake fails if the server's certificate is not trusted.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    const int loaded = trustedCertificates.empty()
                           ? SSL_CTX_set_default_verify_paths(context)
                           : SSL_CTX_load_verify_file(context, trustedCertificates.c_str());
    if (loaded != 1) ThrowTlsError(fmt::format("Cannot trust \"{}\"", trustedCertificates.string()));
    return made;
}

TlsContext TlsContext::ForServer(const std::filesystem::path& certificateChain,
                                 const std::filesystem::path& privateKey) {
    TlsContext made;
    SSL_CTX* context = made._context.get();
    // The certificate goes first: loading the key then also checks that the two belong together.
    if (SSL_CTX_use_certificate_chain_file(context, certificateChain.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, privateKey.c_str(), SSL_FILETYPE_PEM) != 1)
        ThrowTlsError(fmt::format("Cannot use \"{}\" with its key", certificateChain.string()));
    return made;
}

TlsSession::TlsSession(const TlsContext& context) : _session(SSL_new(context._context.get()), SSL_free) {
    if (!_session) ThrowTlsError("Cannot start TLS");
    // The session now owns both buffers: the first is read from, the second written to.
    SSL_set_bio(_session.get(), BIO_new(BIO_s_mem()), BIO_new(BIO_s_mem()));
}

TlsSession TlsSession::Connect(const TlsContext& context, const std::string& host) {
    TlsSession made(context);
    SSL* session = made._session.get();
    // An empty name would switch the check of the name off.
    if (host.empty() || SSL_set1_host(session, host.c_str()) != 1) ThrowTlsError("Cannot verify that host");
    // The server name extension carries host names only, not numeric addresses.
    if (!TcpSocket::IsNumericAddress(host)) SSL_set_tlsext_host_name(session, host.c_str());
    // Nothing is produced yet; the first `Encrypt` gives the client's opening message.
    SSL_set_connect_state(session);
    return made;
}

TlsSession TlsSession::Accept(const TlsContext& context) {
    TlsSession made(context);
    SSL_set_accept_state(made._session.get());
    return made;
}

std::string TlsSession::Decrypt(std::string_view wire) {
    // `SSL_get_error` also looks at the thread's error queue, so it must be empty before the calls
    // that `Succeeded` judges.
    ERR_clear_error();
    size_t size = 0;
    BIO_write_ex(SSL_get_rbio(_session.get()), wire.data(), wire.size(), &size);

    std::string plain;
    // One record's worth at most. 40000 bytes in full records take three reads, of 16384, 16384
    // and 7232; an unfinished record stays in the buffer until the rest arrives.
    char buffer[SSL3_RT_MAX_PLAIN_LENGTH];
    while (Succeeded(SSL_read_ex(_session.get(), buffer, sizeof buffer, &size))) plain.append(buffer, size);
    return plain;
}

std::string TlsSession::Encrypt(std::string_view plain) {
    ERR_clear_error();
    SSL* session = _session.get();
    size_t size = 0;
    _heldBack += plain;
    // `SSL_do_handshake` succeeds at once when the handshake is already done. Until then the text
    // stays in `_heldBack`, in order. The memory buffer grows as needed, so a write takes all of
    // it and the whole can be cleared.
    if (Succeeded(SSL_do_handshake(session)) && !_heldBack.empty() &&
        Succeeded(SSL_write_ex(session, _heldBack.data(), _heldBack.size(), &size)))
        _heldBack.clear();

    std::string wire(BIO_ctrl_pending(SSL_get_wbio(session)), '\0');
    BIO_read_ex(SSL_get_wbio(session), wire.data(), wire.size(), &size);
    return wire;
}

bool TlsSession::Succeeded(int result) const {
    // Must follow the judged call directly, with no other OpenSSL call on this thread between
    // them.
    if (result == 1) return true;
    // After the peer's goodbye, it is the socket that reports the end.
    const int error = SSL_get_error(_session.get(), result);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_ZERO_RETURN) return false;
    ThrowTlsError("TLS failed");
}

}  // namespace velkor
