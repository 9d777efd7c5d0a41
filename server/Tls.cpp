/*
 * Prepares the TLS identity of the server and turns it into an OpenSSL context. EnsureSelfSigned
 * supplies a certificate and key pair, reusing the one on disk or having MakeSelfSigned write it;
 * LoadTlsContext takes such a pair, or a given one, and rejects it unless the two belong together.
 * The files must therefore exist before the context is loaded. FirstCertificatePem and
 * IsLoopbackAddress are independent helpers without shared state.
 */
#include "server/Tls.h"

#include "platform/Log.h"
#include "server/TlsStream.h"

#include <arpa/inet.h>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace server {

using platform::LogError;
using platform::LogInfo;

namespace {

constexpr long VALID_SECONDS = 10L * 365 * 24 * 3600;

// Opens a new file for writing, readable by the owner only from the start.
FILE* CreatePrivate(const std::filesystem::path& file) {
    // The mode given to open applies only when the file is created; fchmod sets the same mode on
    // one that was there before.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return nullptr;
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    FILE* out = ::fdopen(fd, "w");
    if (out == nullptr) {
        ::close(fd);
    }
    return out;
}

// localhost, 127.0.0.1, the host name and every IPv4 address of this computer, as subject alternative names.
std::string AlternativeNames() {
    std::set<std::string> addresses = {"127.0.0.1"};
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) == 0) {
        for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
            if (it->ifa_addr != nullptr && it->ifa_addr->sa_family == AF_INET) {
                char text[INET_ADDRSTRLEN] = {};
                const auto* in = reinterpret_cast<const sockaddr_in*>(it->ifa_addr);
                if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text)) != nullptr) {
                    addresses.insert(text);
                }
            }
        }
        ::freeifaddrs(list);
    }
    std::string names = "DNS:localhost";
    char host[256] = {};
    // The name becomes part of a comma-separated list that OpenSSL parses, so a comma or colon in
    // it could add entries of its own. A name with other characters is left out and the
    // certificate is still made.
    if (::gethostname(host, sizeof(host) - 1) == 0 && host[0] != '\0' &&
        std::string(host).find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.") ==
            std::string::npos) {
        names += std::string(",DNS:") + host;
    }
    for (const std::string& address : addresses) {
        names += ",IP:" + address;
    }
    return names;
}

// The certificate is passed as both issuer and subject, as it signs itself. The value "hash" is
// computed from its public key, so the key has to be set before this is called. X509_add_ext
// stores a copy, which is why the extension is freed either way.
bool AddExtension(X509* certificate, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (extension == nullptr) {
        return false;
    }
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// Each stage runs only while `ok` holds, and the single exit frees both objects, which OpenSSL
// allows to be null.
bool MakeSelfSigned(const TlsFiles& files) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    bool ok = key != nullptr && certificate != nullptr;
    if (ok) {
        unsigned char serial[16];
        ok = RAND_bytes(serial, sizeof(serial)) == 1;
        // For example 0xC3 becomes 0x43, which also keeps the encoded number within 16 bytes.
        serial[0] &= 0x7F; // a positive serial number
        BIGNUM* number = BN_bin2bn(serial, sizeof(serial), nullptr);
        ok = ok && number != nullptr && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate)) != nullptr;
        BN_free(number);
    }
    if (ok) {
        // Versions count from zero: 2 stands for X.509 v3, which extensions require.
        X509_set_version(certificate, 2);
        // Valid from an hour ago, so that a client whose clock runs slightly behind accepts it.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), VALID_SECONDS);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Larkmoor"), -1, -1,
                                   0);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("Larkmoor school server"), -1, -1, 0);
        X509_set_issuer_name(certificate, name);
        // Signing comes last, since the signature covers every field set above.
        ok = AddExtension(certificate, NID_subject_alt_name, AlternativeNames()) &&
             AddExtension(certificate, NID_key_usage, "critical,digitalSignature") &&
             AddExtension(certificate, NID_ext_key_usage, "serverAuth") &&
             AddExtension(certificate, NID_subject_key_identifier, "hash") &&
             X509_sign(certificate, key, EVP_sha256()) > 0;
    }
    if (ok) {
        FILE* keyFile = CreatePrivate(files.key);
        ok = keyFile != nullptr && PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        if (keyFile != nullptr) {
            // fclose stands first so that the file is closed even after a failed write; its own
            // failure counts too, as buffered data may be written only then.
            ok = std::fclose(keyFile) == 0 && ok;
        }
    }
    if (ok) {
        FILE* certificateFile = CreatePrivate(files.certificate);
        ok = certificateFile != nullptr && PEM_write_X509(certificateFile, certificate) == 1;
        if (certificateFile != nullptr) {
            ok = std::fclose(certificateFile) == 0 && ok;
        }
    }
    X509_free(certificate);
    EVP_PKEY_free(key);
    return ok;
}

} // namespace

std::shared_ptr<TlsContext> LoadTlsContext(const TlsFiles& files) {
    auto context = std::make_shared<TlsContext>();
    boost::system::error_code error;
    auto& ssl = context->ssl;
    ssl.set_options(boost::asio::ssl::context::default_workarounds | boost::asio::ssl::context::no_sslv2 |
                        boost::asio::ssl::context::no_sslv3 | boost::asio::ssl::context::no_tlsv1 |
                        boost::asio::ssl::context::no_tlsv1_1 | boost::asio::ssl::context::single_dh_use,
                    error);
    ssl.use_certificate_chain_file(files.certificate.string(), error);
    if (error) {
        LogError("TLS: the certificate could not be read: " + error.message() + " [" + files.certificate.string() +
                 "]");
        return nullptr;
    }
    ssl.use_private_key_file(files.key.string(), boost::asio::ssl::context::pem, error);
    if (error) {
        LogError("TLS: the private key could not be read: " + error.message() + " [" + files.key.string() + "]");
        return nullptr;
    }
    if (SSL_CTX_check_private_key(ssl.native_handle()) != 1) {
        LogError("TLS: the private key does not belong to the certificate [" + files.key.string() + "]");
        return nullptr;
    }
    // Session tickets would be written while a room connection is read; the server keeps no resumption state.
    SSL_CTX_set_options(ssl.native_handle(), SSL_OP_NO_TICKET);
    // Under TLS 1.3 the option above alone still lets OpenSSL send tickets for stateful
    // resumption; a count of zero stops those as well.
    SSL_CTX_set_num_tickets(ssl.native_handle(), 0);
    SSL_CTX_set_mode(ssl.native_handle(), SSL_MODE_RELEASE_BUFFERS);
    return context;
}

std::optional<TlsFiles> EnsureSelfSigned(const std::filesystem::path& dataFolder) {
    const TlsFiles files{dataFolder / SELF_SIGNED_CERTIFICATE, dataFolder / SELF_SIGNED_KEY};
    std::error_code error;
    // Presence is all that is tested here. If either file is missing, both are made anew, because
    // an old key cannot match a new certificate.
    if (std::filesystem::exists(files.certificate, error) && std::filesystem::exists(files.key, error)) {
        return files;
    }
    std::filesystem::create_directories(dataFolder, error);
    if (!MakeSelfSigned(files)) {
        LogError("TLS: the self-signed certificate could not be made [" + files.certificate.string() + "]");
        // A half-written pair left behind would be taken as finished by the next call.
        std::filesystem::remove(files.certificate, error);
        std::filesystem::remove(files.key, error);
        return std::nullopt;
    }
    LogInfo("TLS: made a self-signed certificate [" + files.certificate.string() + "]");
    return files;
}

std::string FirstCertificatePem(const std::filesystem::path& file) {
    FILE* in = std::fopen(file.c_str(), "r");
    if (in == nullptr) {
        return {};
    }
    X509* certificate = PEM_read_X509(in, nullptr, nullptr, nullptr);
    std::fclose(in);
    if (certificate == nullptr) {
        return {};
    }
    BIO* memory = BIO_new(BIO_s_mem());
    std::string pem;
    if (memory != nullptr && PEM_write_bio_X509(memory, certificate) == 1) {
        char* data = nullptr;
        // `data` points into memory the BIO owns, so the text is copied before BIO_free.
        const long size = BIO_get_mem_data(memory, &data);
        pem.assign(data, static_cast<std::size_t>(size));
    }
    BIO_free(memory);
    X509_free(certificate);
    return pem;
}

bool IsLoopbackAddress(const std::string& address) {
    in_addr v4{};
    if (::inet_pton(AF_INET, address.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    return ::inet_pton(AF_INET6, address.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

} // namespace server
