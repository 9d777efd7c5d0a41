/*
 * Serves files from one folder, with ETags, gzip and a cache in memory. Serve has Resolve turn the
 * request path into a real file inside the root, then loads it into cache_ or reuses the entry
 * while time and size are unchanged. From that entry it answers 304, the gzipped bytes or the
 * plain ones, depending on the request's headers. An empty optional means that there is nothing to
 * serve, and the caller chooses the answer. cache_ is shared between requests and is touched only
 * under mutex_.
 */
#include "platform/Log.h"
#include "server/web/WebServer.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <zlib.h>

namespace server::web {
namespace {

// A larger file is treated as not found, since a served file is held whole in memory.
constexpr std::uintmax_t MAX_FILE_BYTES = 256u * 1024 * 1024;
constexpr std::size_t MIN_GZIP_BYTES = 512;

std::string Lower(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool Compressible(const std::string& contentType) {
    // Prefix tests let a charset follow the type; the exact ones are for types that ContentTypeOf
    // gives without parameters. PNG, JPEG and the like are left out, as they are already
    // compressed.
    return contentType.rfind("text/", 0) == 0 || contentType.rfind("application/javascript", 0) == 0 ||
           contentType.rfind("application/json", 0) == 0 || contentType == "application/wasm" ||
           contentType == "application/octet-stream" || contentType == "image/svg+xml";
}

// A strong validator from the content itself (FNV-1a over the bytes).
std::string EtagOf(const std::string& bytes) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    std::ostringstream out;
    // The quotes belong to the tag, so EtagMatches compares with them on. With the size appended,
    // contents of different lengths cannot share a tag.
    out << '"' << std::hex << hash << '-' << std::dec << bytes.size() << '"';
    return out.str();
}

// If-None-Match may hold a list, and a W/ mark is ignored: W/"a", "b" matches both "a" and "b".
// Splitting at commas works because tags from EtagOf contain none.
bool EtagMatches(const std::string& ifNoneMatch, const std::string& etag) {
    if (ifNoneMatch.empty())
        return false;
    if (ifNoneMatch == "*")
        return true;
    std::stringstream list(ifNoneMatch);
    std::string item;
    while (std::getline(list, item, ',')) {
        // For a blank item find_first_not_of gives npos, which erases it all; npos + 1 in the next
        // line then wraps to 0, a valid position in an empty string.
        item.erase(0, item.find_first_not_of(" \t"));
        item.erase(item.find_last_not_of(" \t") + 1);
        if (item.rfind("W/", 0) == 0)
            item.erase(0, 2);
        if (item == etag)
            return true;
    }
    return false;
}

} // namespace

// Decodes in a single pass, so "%2541" becomes "%41" and not "A". A plus sign stays a plus sign.
std::optional<std::string> PercentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be there: "%4" at the end is refused. They are tested first because
        // stoi would accept a sign or a space and throw on other text.
        if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
            return std::nullopt;
        const char value = static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        // A NUL would end the name early in system calls that take C strings.
        if (value == '\0')
            return std::nullopt;
        out += value;
        i += 2;
    }
    return out;
}

StaticFiles::StaticFiles(std::filesystem::path root, std::string indexFile)
    : root_(std::move(root)), indexFile_(std::move(indexFile)) {}

std::string StaticFiles::ContentTypeOf(const std::string& fileName) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"},
        {".htm", "text/html; charset=utf-8"},
        {".js", "application/javascript; charset=utf-8"},
        {".mjs", "application/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json; charset=utf-8"},
        {".txt", "text/plain; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".ico", "image/x-icon"},
        {".ogg", "audio/ogg"},
        {".mp3", "audio/mpeg"},
        {".woff2", "font/woff2"},
    };
    // Only the last extension counts, in any case: "A.JS" is looked up as ".js". Unknown or absent
    // ones give application/octet-stream.
    const auto dot = fileName.find_last_of('.');
    if (dot == std::string::npos)
        return "application/octet-stream";
    const auto found = types.find(Lower(fileName.substr(dot)));
    return found != types.end() ? found->second : "application/octet-stream";
}

bool StaticFiles::AcceptsGzip(const std::string& acceptEncoding) {
    std::stringstream list(Lower(acceptEncoding));
    std::string item;
    while (std::getline(list, item, ',')) {
        std::string name = item.substr(0, item.find(';'));
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        // The first item named gzip or * decides. "br, gzip;q=0.5" gives true, while "gzip;q=0" is
        // an explicit refusal.
        if (name != "gzip" && name != "*")
            continue;
        const auto q = item.find("q=");
        if (q == std::string::npos)
            return true;
        try {
            return std::stod(item.substr(q + 2)) > 0;
        } catch (...) {
            // An unreadable weight counts as no, which only means that the plain bytes are sent.
            return false;
        }
    }
    return false;
}

std::string StaticFiles::Gzip(const std::string& bytes) {
    z_stream stream{};
    // 15 window bits + 16: a gzip header and trailer around the deflate data.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound gives the largest possible output, so one deflate call with Z_FINISH can
    // complete. Any other outcome returns an empty string, which Serve takes as having no gzipped
    // copy.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const auto written = stream.total_out;
    // Called before the result is checked, so zlib's state is freed on failure too; total_out has
    // to be read before it.
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return {};
    out.resize(written);
    return out;
}

std::optional<std::filesystem::path> StaticFiles::Resolve(const std::string& relativePath) const {
    // Decoded before the checks below, so that "%2e%2e" is seen as "..".
    const std::optional<std::string> decoded = PercentDecode(relativePath);
    if (!decoded)
        return std::nullopt;
    // An empty path or one ending in a slash names the index file in that folder: "docs/" becomes
    // "docs/" + indexFile_.
    std::string path = decoded->empty() || decoded->back() == '/' ? *decoded + indexFile_ : *decoded;
    // Joining an absolute path to root would replace root altogether, and a backslash is a
    // separator on Windows.
    if (path.front() == '/' || path.find('\\') != std::string::npos)
        return std::nullopt;
    std::stringstream segments(path);
    std::string segment;
    while (std::getline(segments, segment, '/'))
        if (segment.empty() || segment == "." || segment == "..")
            return std::nullopt;
    std::error_code error;
    const std::filesystem::path root = std::filesystem::canonical(root_, error);
    if (error)
        return std::nullopt;
    // Resolves links and fails when the file does not exist. Root went through the same call, so
    // the two paths can be compared.
    const std::filesystem::path file = std::filesystem::canonical(root / path, error);
    if (error || !std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    // A link inside the folder that points out of it is not followed.
    const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // The comparison goes by path component: a root ending in "game" does not match a sibling
    // "game2", as a plain string prefix would.
    if (rootEnd != root.end())
        return std::nullopt;
    return file;
}

std::optional<WebResponse> StaticFiles::Serve(const std::string& relativePath, const WebRequest& request) {
    const std::optional<std::filesystem::path> file = Resolve(relativePath);
    if (!file)
        return std::nullopt;
    if (request.method != "GET" && request.method != "HEAD") {
        WebResponse refused = WebResponse::Text(405, "Only GET and HEAD are served here.\n");
        refused.headers.emplace_back("Allow", "GET, HEAD");
        return refused;
    }
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(*file, error);
    const auto size = std::filesystem::file_size(*file, error);
    if (error || size > MAX_FILE_BYTES)
        return std::nullopt;
    const std::string contentType = ContentTypeOf(file->filename().string());
    std::string bytes, gzipped, etag;
    {
        // Held while reading and compressing too, so simultaneous requests for a new file do that
        // work once.
        std::lock_guard lock(mutex_);
        // Creates an empty entry for a new file, and the empty etag marks it as not loaded. A
        // failed read must therefore erase it, after which cached may not be used.
        Cached& cached = cache_[file->string()];
        if (cached.etag.empty() || cached.modified != modified || cached.size != size) {
            std::ifstream in(*file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // An empty file sets the fail bit on text, not on in, so it is still served.
            if (!in) {
                cache_.erase(file->string());
                return std::nullopt;
            }
            cached.bytes = text.str();
            // Both values were taken before the read, so a file written meanwhile shows a new time
            // or size at the next request and is loaded again.
            cached.modified = modified;
            cached.size = size;
            cached.etag = EtagOf(cached.bytes);
            // Without this, a copy compressed from the old content could go out with the new tag.
            cached.gzipped.clear();
            if (Compressible(contentType) && cached.bytes.size() >= MIN_GZIP_BYTES) {
                std::string packed = Gzip(cached.bytes);
                if (!packed.empty() && packed.size() < cached.bytes.size())
                    cached.gzipped = std::move(packed);
            }
        }
        // Copied under the lock, because another request may replace the entry once it is
        // released.
        bytes = cached.bytes;
        gzipped = cached.gzipped;
        etag = cached.etag;
    }
    WebResponse response;
    response.headers.emplace_back("Content-Type", contentType);
    // The game's files keep their names from build to build: the browser keeps them and asks again each time
    // whether they changed (an answer of 304 when not).
    response.headers.emplace_back("Cache-Control", "no-cache");
    response.headers.emplace_back("ETag", etag);
    response.headers.emplace_back("X-Content-Type-Options", "nosniff");
    // Sent with the plain form and the 304 as well, so that shared caches keep the two encodings
    // apart.
    if (!gzipped.empty())
        response.headers.emplace_back("Vary", "Accept-Encoding");
    if (EtagMatches(request.Header("if-none-match"), etag)) {
        response.status = 304;
        return response;
    }
    if (!gzipped.empty() && AcceptsGzip(request.Header("accept-encoding"))) {
        response.headers.emplace_back("Content-Encoding", "gzip");
        response.body = std::move(gzipped);
    } else {
        response.body = std::move(bytes);
    }
    return response;
}

} // namespace server::web
