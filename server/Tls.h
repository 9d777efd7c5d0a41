#pragma once
// TLS for the school's services: the server's certificate and key (given, or made self-signed in the data folder),
// loaded once into a context that every listener shares. The Boost side of it is in TlsStream.h, for .cpp files.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace server {

struct TlsContext; // TlsStream.h

struct TlsFiles {
    std::filesystem::path certificate; // PEM, the chain from the server's certificate on
    std::filesystem::path key;         // PEM private key
};

constexpr const char* SELF_SIGNED_CERTIFICATE = "tls-self-signed.pem";
constexpr const char* SELF_SIGNED_KEY = "tls-self-signed-key.pem";

// A server context for TLS 1.2 and later with this certificate and key; nullptr, with an error line naming the
// file, when either cannot be read or they do not belong together.
std::shared_ptr<TlsContext> LoadTlsContext(const TlsFiles& files);

// The self-signed certificate kept in the data folder, made on first use: an ECDSA P-256 key (owner-only file) and a
// certificate for ten years naming localhost, 127.0.0.1, this computer's name and its IPv4 addresses. Empty, with
// an error line, on failure.
std::optional<TlsFiles> EnsureSelfSigned(const std::filesystem::path& dataFolder);

// The first certificate of a PEM file as PEM text (for the game's settings); empty when there is none.
std::string FirstCertificatePem(const std::filesystem::path& file);

// Whether the address is a loopback one (127.0.0.0/8, ::1), where plain HTTP never leaves the computer.
bool IsLoopbackAddress(const std::string& address);

} // namespace server
