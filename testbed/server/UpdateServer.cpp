/*
 * Serves published files from memory over HTTP or HTTPS and can spoil chosen replies on request.
 * The accepting thread starts a task for each connection, which reads one request head, has Look
 * find the content and take the next queued fault for that name, and writes one reply. The body
 * goes out in two halves, so that a fault can strike between them. Files, manifest, faults and
 * request counts share one mutex, which is not held while a reply is sent.
 */
#include "testbed/server/UpdateServer.h"

#include <fmt/format.h>
#include <openssl/ssl.h>

#include <csignal>
#include <future>
#include <list>

namespace testbed {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kBasePath = "/ver4/";
constexpr auto kPoll = 10ms;

// The deleter is a captureless lambda in the type itself, so the OpenSSL object is freed by its
// own function without storing a pointer to it.
template <typename T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* object) { Free(object); })>;

std::shared_ptr<SSL_CTX> MakeSelfSignedContext()
{
    const Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    const Owned<X509, X509_free> certificate(X509_new());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, AsBytes("127.0.0.1").data(), -1, -1, 0);
    // Issuer and subject are the same name, and the key that signs is the certificate's own, which
    // makes it self-signed.
    X509_set_issuer_name(certificate.get(), name);
    // Valid from an hour before its making to an hour after.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // Signing comes last, because the signature covers the names, times and public key set above.
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    const std::shared_ptr<SSL_CTX> context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    // The context takes its own references to both, so the local owners may release theirs on
    // return.
    SSL_CTX_use_certificate(context.get(), certificate.get());
    SSL_CTX_use_PrivateKey(context.get(), key.get());
    // The library writes to the socket without MSG_NOSIGNAL.
    std::signal(SIGPIPE, SIG_IGN);
    return context;
}

/// Blocking reads and writes over a non-blocking socket, with or without TLS, which end when the server stops.
class Stream {
public:
    // The socket is kept by reference and must outlive the stream. Without a context m_pSsl stays
    // null, which is how the other methods choose plain transfers.
    Stream(const CSocket& socket, SSL_CTX* tls, std::stop_token stop) : m_Socket(socket), m_Stop(std::move(stop))
    {
        if (!tls)
            return;
        m_pSsl.reset(SSL_new(tls));
        SSL_set_fd(m_pSsl.get(), socket.GetHandle());
        // No handshake happens here: the first SSL_read carries it out, as the server's side.
        SSL_set_accept_state(m_pSsl.get());
    }

    /// Empty when the caller goes away first.
    std::string ReadHead()
    {
        std::string head;
        uint8_t block[1024];
        // The blank line may arrive split over two reads, so the whole head is searched each time.
        while (head.find("\r\n\r\n") == std::string::npos) {
            const auto read = m_pSsl ? FromTls(SSL_read(m_pSsl.get(), block, sizeof block)) : m_Socket.Receive(block);
            if (HasEnded(read))
                return {};
            head += AsText({block, read.count});
            if (read.WouldBlock())
                m_Socket.WaitReadable(kPoll);
        }
        return head;
    }

    void Write(std::string_view text)
    {
        // An empty text never reaches SSL_write, whose behaviour for zero bytes is undefined.
        while (!text.empty()) {
            const auto sent = m_pSsl ? FromTls(SSL_write(m_pSsl.get(), text.data(), static_cast<int>(text.size())))
                                     : m_Socket.Send(AsBytes(text));
            if (HasEnded(sent))
                return;
            // A send that would block moves 0 bytes, so the next SSL_write repeats the same buffer
            // and length, as OpenSSL requires of a retry.
            text.remove_prefix(sent.count);
            if (sent.WouldBlock())
                m_Socket.WaitWritable(kPoll);
        }
    }

private:
    bool HasEnded(const CSocket::Transfer& moved) const
    {
        return m_Stop.stop_requested() || (moved.count == 0 && !moved.WouldBlock());
    }

    CSocket::Transfer FromTls(int result) const
    {
        if (result > 0)
            return {static_cast<size_t>(result)};
        const int error = SSL_get_error(m_pSsl.get(), result);
        // During a handshake either direction may be what TLS waits for, so both count as
        // would-block. Anything else, a closed connection included, becomes an error that HasEnded
        // takes for the end.
        return {0, error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE ? EAGAIN : EPROTO};
    }

    const CSocket& m_Socket;
    std::stop_token m_Stop;
    Owned<SSL, SSL_free> m_pSsl;
};

} // namespace

UpdateServer::UpdateServer(uint16_t port, Security security)
    : m_Listener(port), m_pTls(security == Security::SelfSigned ? MakeSelfSignedContext() : nullptr),
      m_Thread(std::bind_front(&UpdateServer::AcceptLoop, this))
{
}

UpdateServer::~UpdateServer() = default;

std::string UpdateServer::BaseUrl() const
{
    return fmt::format("{}://127.0.0.1:{}{}", m_pTls ? "https" : "http", m_Listener.Port(), kBasePath);
}

void UpdateServer::Publish(const std::string& name, ByteSpan content, bool loadNow)
{
    const std::lock_guard lock(m_Lock);
    m_Files[name] = {std::string(AsText(content)), loadNow};
}

void UpdateServer::PublishFolder(const host::Path& folder)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Names are relative to the folder: data/a.bin below it is requested as /ver4/data/a.bin.
        if (const auto content = host::ReadFile(entry.path()))
            Publish(entry.path().lexically_relative(folder), *content);
    }
}

// From here on this text is served instead of the generated list, so later files and the console's
// port no longer show up in it.
void UpdateServer::SetManifest(std::string text)
{
    const std::lock_guard lock(m_Lock);
    m_Manifest = std::move(text);
}

void UpdateServer::AnnounceConsole(uint16_t port)
{
    const std::lock_guard lock(m_Lock);
    m_ConsolePort = port;
}

void UpdateServer::Inject(const std::string& name, Fault fault, int count)
{
    const std::lock_guard lock(m_Lock);
    // Faults queue up and each request for the name uses one: after a count of 2, the first two
    // requests are spoiled and the third is whole. A queued None lets one request through.
    m_Faults[name].insert(m_Faults[name].end(), count, fault);
}

int UpdateServer::RequestCount(const std::string& name) const
{
    const std::lock_guard lock(m_Lock);
    // A const method cannot use operator[], which would insert the name.
    return m_Requests.contains(name) ? m_Requests.at(name) : 0;
}

std::string UpdateServer::LastRequestHead() const
{
    const std::lock_guard lock(m_Lock);
    return m_LastHead;
}

void UpdateServer::AcceptLoop(const std::stop_token& stop)
{
    std::list<std::future<void>> calls;
    while (!stop.stop_requested()) {
        calls.remove_if([](const auto& call) { return call.wait_for(0s) == std::future_status::ready; });
        if (CSocket socket = m_Listener.Accept(kPoll); socket.IsOpen()) {
            calls.push_back(std::async(std::launch::async, [this, stop, socket = std::move(socket)]() mutable {
                Serve(stop, socket);
                socket.Close();
            }));
        }
    }
}

void UpdateServer::Serve(const std::stop_token& stop, const CSocket& socket)
{
    Stream stream(socket, m_pTls.get(), stop);
    const std::string head = stream.ReadHead();
    {
        const std::lock_guard lock(m_Lock);
        // Stored before the request is checked, so refused requests show up too; it is empty when
        // the caller left before finishing the head.
        m_LastHead = head;
    }
    const std::string prefix = fmt::format("GET {}", kBasePath);
    if (!head.starts_with(prefix))
        return;
    // The name ends at a space or a query: in "GET /ver4/a.txt?x HTTP/1.1" the prefix takes 10
    // characters and the question mark is at 15, which leaves the 5 of "a.txt".
    const auto [content, fault] =
        Look(head.substr(prefix.size(), head.find_first_of(" ?", prefix.size()) - prefix.size()));

    const int status = fault == Fault::ServerError ? 500 : (content ? 200 : 404);
    const std::string_view body = status == 200 ? std::string_view(*content) : "<html>Sorry</html>";
    // For a body of 9 bytes half is 4. Short announces 4 and sends 4, so the reply looks complete;
    // Cut announces 9 and sends 4; Stall sends 4 and holds back the other 5 until stalling is
    // switched off or the server stops.
    const size_t half = body.size() / 2;
    stream.Write(fmt::format("HTTP/1.1 {} Reply\r\nContent-Length: {}\r\nConnection: close\r\n\r\n", status,
                             fault == Fault::Short ? half : body.size()));
    stream.Write(body.substr(0, half));
    while (fault == Fault::Stall && m_bStalling && !stop.stop_requested())
        std::this_thread::sleep_for(kPoll);
    if (fault != Fault::Cut && fault != Fault::Short)
        stream.Write(body.substr(half));
}

// Returns a copy of the content, so that a slow caller does not hold the lock. Missing names are
// counted and use up their faults too.
std::pair<std::optional<std::string>, UpdateServer::Fault> UpdateServer::Look(const std::string& name)
{
    const std::lock_guard lock(m_Lock);
    ++m_Requests[name];
    Fault fault = Fault::None;
    if (auto& faults = m_Faults[name]; !faults.empty()) {
        fault = faults.front();
        faults.pop_front();
    }
    // Decided before the published files, so a file of this name is never served in the manifest's
    // place.
    if (name == "AutoUpdate.ini")
        return {m_Manifest ? *m_Manifest : ListFiles(), fault};
    const auto file = m_Files.find(name);
    return {file == m_Files.end() ? std::nullopt : std::optional(file->second.content), fault};
}

// Takes no lock itself: Look calls it with m_Lock held. Sections are numbered from 1, and a
// console port of 0 leaves the trainoff section out.
std::string UpdateServer::ListFiles() const
{
    std::string text = fmt::format("[numberfile]\nncount={}\n", m_Files.size());
    int index = 0;
    for (const auto& [name, file] : m_Files)
        text += fmt::format("[data_{}]\nname={}\nsize={}\nloadnow={:d}\n", ++index, name, file.content.size(),
                            file.loadNow);
    if (m_ConsolePort != 0)
        text += fmt::format("[trainoff]\nport={}\n", m_ConsolePort);
    return text;
}

} // namespace testbed
