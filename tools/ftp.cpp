#include "ftp.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "terminal.h"

namespace {

// The most of a reply an error line quotes: a server may send a reply of
// any length, and the line is for a person to read.
constexpr size_t kMostQuoted = 200;
// The replies kept: the first ones (the greeting, and after the login the
// replies to PWD and SYST) and the latest, which an error line quotes and
// the end of a transfer is read from; of each reply its first lines and
// its last. libcurl bounds each line, not how many lines a reply has or
// how many replies come, and a server may send them without end.
constexpr size_t kKeptReplies = 16;
constexpr size_t kKeptReplyLines = 64;

std::string WithoutLineEnd(const char *data, size_t len) {
    std::string line(data, len);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

bool StartsWithCode(const std::string &line) {
    return line.size() >= 3 && line[0] >= '0' && line[0] <= '9' && line[1] >= '0' && line[1] <= '9' && line[2] >= '0' &&
           line[2] <= '9';
}

// One reply of the server: "123-first line", any lines, "123 last line";
// or a single "123 text" line.
struct Reply {
    std::string code;
    std::vector<std::string> lines;
    bool complete = false;

    std::string Joined(const char *separator) const {
        std::string out;
        for (const std::string &l : lines) {
            if (!out.empty()) out += separator;
            out += l;
        }
        return out;
    }
};

struct Session {
    const FtpRequest *request = nullptr;
    CURL *curl = nullptr;
    std::vector<Reply> replies;
    std::string body;
    bool sized = false;  // ReserveBody has run
    bool tooLarge = false;
    // When the server last sent anything, a reply line or listing bytes,
    // and whether the fetch gave up for that.
    std::chrono::steady_clock::time_point lastHeard = std::chrono::steady_clock::now();
    curl_off_t bytesHeard = 0;
    bool stalled = false;

    void Heard() { lastHeard = std::chrono::steady_clock::now(); }

    // The room for the whole body, taken once when its size is known: the
    // size libcurl was told, or the byte count of the 150 reply to LIST
    // ("150 Opening ASCII mode data connection for /bin/ls (1234 bytes)").
    // Where neither is, the body grows as it comes.
    void ReserveBody() {
        sized = true;
        curl_off_t size = -1;
        if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size) != CURLE_OK || size <= 0) {
            size = static_cast<curl_off_t>(AnnouncedBytes());
        }
        if (size > 0) body.reserve(static_cast<size_t>(std::min<curl_off_t>(size, kFtpMaxListing)));
    }

    // The "(N bytes)" of the latest 150 reply, or 0.
    size_t AnnouncedBytes() const {
        if (replies.empty() || replies.back().code != "150") return 0;
        const std::string &line = replies.back().lines.front();
        const size_t open = line.rfind('('), bytes = line.rfind(" bytes)");
        if (open == std::string::npos || bytes == std::string::npos || bytes <= open + 1 || bytes - open > 21) return 0;
        const std::string digits = line.substr(open + 1, bytes - open - 1);
        if (digits.find_first_not_of("0123456789") != std::string::npos) return 0;
        return static_cast<size_t>(std::min<unsigned long long>(std::stoull(digits), kFtpMaxListing));
    }

    // Feeds one reply line from libcurl's header callback.
    void AddReplyLine(const std::string &line) {
        if (replies.empty() || replies.back().complete) {
            if (!StartsWithCode(line)) return;  // not a reply of the dialogue
            // Past the bound the latest reply takes the place of the one
            // before it.
            if (replies.size() == kKeptReplies) replies.pop_back();
            replies.push_back({line.substr(0, 3), {}, false});
        }
        Reply &r = replies.back();
        if (r.lines.size() == kKeptReplyLines) r.lines.pop_back();
        r.lines.push_back(line);
        // The reply ends at a line of its own code followed by a space (or
        // nothing); "123-" and other lines continue it.
        if (line.compare(0, 3, r.code) == 0 && (line.size() == 3 || line[3] == ' ')) r.complete = true;
    }

    // The password replaced wherever it shows, for every text that leaves.
    std::string Masked(std::string text) const {
        const std::optional<std::string> &password = request->password;
        if (!password || password->empty()) return text;
        for (size_t at = text.find(*password); at != std::string::npos; at = text.find(*password, at + 4)) {
            text.replace(at, password->size(), "****");
        }
        return text;
    }

    void Dialogue(const char *prefix, const std::string &line) const {
        std::string shown = line;
        if (shown.compare(0, 5, "PASS ") == 0) shown = "PASS ****";
        request->dialogue(prefix + TerminalText(Masked(shown)));
    }
};

size_t OnHeader(char *data, size_t size, size_t count, void *user) {
    auto *session = static_cast<Session *>(user);
    session->Heard();
    session->AddReplyLine(WithoutLineEnd(data, size * count));
    return size * count;
}

size_t OnBody(char *data, size_t size, size_t count, void *user) {
    auto *session = static_cast<Session *>(user);
    size_t len = size * count;
    if (len > kFtpMaxListing - session->body.size()) {
        session->tooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    if (!session->sized) session->ReserveBody();
    session->body.append(data, len);
    return len;
}

int OnDebug(CURL *, curl_infotype type, char *data, size_t size, void *user) {
    auto *session = static_cast<Session *>(user);
    const char *prefix = type == CURLINFO_HEADER_IN    ? "< "
                         : type == CURLINFO_HEADER_OUT ? "> "
                         : type == CURLINFO_TEXT       ? "* "
                                                       : nullptr;
    if (!prefix) return 0;  // listing data is not part of the dialogue
    // A call may carry several lines; show each with its own prefix.
    size_t begin = 0;
    while (begin < size) {
        size_t end = begin;
        while (end < size && data[end] != '\n') ++end;
        std::string line = WithoutLineEnd(data + begin, end - begin);
        if (!line.empty()) session->Dialogue(prefix, line);
        begin = end + 1;
    }
    return 0;
}

// Called about once a second also while nothing comes. libcurl's own
// low-speed check averages the rate over several seconds, so a transfer
// that stalls after a burst ran on for three times the time-out; here a
// transfer gives up once the server has sent nothing for that long.
int OnTransferInfo(void *user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t) {
    auto *session = static_cast<Session *>(user);
    if (downloaded != session->bytesHeard) {
        session->bytesHeard = downloaded;
        session->Heard();
    }
    if (session->request->received) session->request->received(static_cast<uint64_t>(downloaded));
    if (std::chrono::steady_clock::now() - session->lastHeard >=
        std::chrono::seconds(session->request->timeoutSeconds)) {
        session->stalled = true;
        return 1;  // libcurl ends the transfer
    }
    return 0;  // go on
}

struct CurlDeleter {
    void operator()(CURL *h) const { curl_easy_cleanup(h); }
    void operator()(CURLU *u) const { curl_url_cleanup(u); }
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
    void operator()(char *s) const { curl_free(s); }
};
template <class T>
using CurlPtr = std::unique_ptr<T, CurlDeleter>;

void GlobalInit() {
    static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (init != CURLE_OK) throw FtpError(std::string("libcurl does not start: ") + curl_easy_strerror(init));
}

CurlPtr<char> UrlPart(CURLU *url, CURLUPart part, unsigned flags) {
    char *text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK) return nullptr;
    return CurlPtr<char>(text);
}

// A server without MLSD answers it as a command it does not know (500,
// 502 or 504); libcurl then names only its own step. Other refusals, such
// as a 550 for a missing directory, keep libcurl's reason.
bool RefusedMlsd(const FtpRequest &request, const Session &session) {
    if (!request.mlsd || session.replies.empty()) return false;
    const std::string &code = session.replies.back().code;
    return code == "500" || code == "502" || code == "504";
}

// libcurl takes only 226 and 250 as the end of a transfer; aioftp ends
// its MLSD transfer with "200 mlsd transfer done". A positive reply after
// the whole body is still the listing, complete.
bool DoneAnyway(CURLcode rc, const Session &session) {
    return rc == CURLE_PARTIAL_FILE && !session.tooLarge && !session.replies.empty() &&
           session.replies.back().complete && session.replies.back().code[0] == '2';
}

// The reply that ended the listing's transfer: the first complete reply
// after the one that opened it (125 or 150); null where none came.
const Reply *TransferEnd(const Session &session) {
    bool opened = false;
    for (const Reply &r : session.replies) {
        if (opened && r.complete) return &r;
        opened = opened || r.code == "125" || r.code == "150";
    }
    return nullptr;
}

// vsftpd ends a listing it could not make (a directory it may not read)
// with "226 Transfer done (but failed to open directory)." and no body:
// positive, but no empty directory.
bool FailedDespitePositiveEnd(const Session &session) {
    const Reply *end = TransferEnd(session);
    return end && session.body.empty() && end->Joined(" ").find("failed to open directory") != std::string::npos;
}

// The one line a failure shows: why, and the server's last reply, masked
// before it is cut, so no part of the password is left, and its controls
// shown, so server text can neither break the line nor send escape
// sequences.
FtpError Failure(const Session &session, const std::string &why, const Reply *quoted) {
    std::string last = "no reply from the server";
    if (quoted) last = "the server's last reply: " + Shortened(session.Masked(quoted->Joined(" ")), kMostQuoted);
    return FtpError(TerminalText(session.Masked("fetch failed: " + why + "; " + last)));
}

}  // namespace

std::string FtpQuotedPath(const std::string &reply) {
    size_t at = reply.find('"');
    if (at == std::string::npos) return "";
    std::string path;
    for (++at; at < reply.size(); ++at) {
        if (reply[at] != '"') {
            path += reply[at];
        } else if (at + 1 < reply.size() && reply[at + 1] == '"') {
            path += '"';
            ++at;
        } else {
            return path;
        }
    }
    return "";  // no closing quote: not a path we can trust
}

FtpTarget ParseFtpUrl(const std::string &text) {
    CurlPtr<CURLU> url(curl_url());
    if (!url) throw std::invalid_argument("out of memory");
    if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        throw std::invalid_argument("the URL does not parse (expected ftp://[user@]host[:port]/path/)");
    }
    CurlPtr<char> scheme = UrlPart(url.get(), CURLUPART_SCHEME, 0);
    if (!scheme || std::string(scheme.get()) != "ftp") throw std::invalid_argument("only ftp:// URLs are fetched");
    if (UrlPart(url.get(), CURLUPART_PASSWORD, 0)) {
        throw std::invalid_argument("the URL holds a password; give it in ZRFTPSN_PASSWORD instead");
    }
    FtpTarget target;
    if (CurlPtr<char> user = UrlPart(url.get(), CURLUPART_USER, CURLU_URLDECODE)) target.user = user.get();
    curl_url_set(url.get(), CURLUPART_USER, nullptr, 0);
    CurlPtr<char> path = UrlPart(url.get(), CURLUPART_PATH, 0);
    std::string p = path ? path.get() : "/";
    if (p.empty() || p.back() != '/') {
        p += '/';
        if (curl_url_set(url.get(), CURLUPART_PATH, p.c_str(), 0) != CURLUE_OK) {
            throw std::invalid_argument("the URL's path does not parse");
        }
    }
    if (CurlPtr<char> decoded = UrlPart(url.get(), CURLUPART_PATH, CURLU_URLDECODE)) {
        std::string d = decoded.get();
        if (!d.empty() && d.front() == '/') d.erase(0, 1);
        while (!d.empty() && d.back() == '/') d.pop_back();
        target.directory = d;
    }
    CurlPtr<char> whole = UrlPart(url.get(), CURLUPART_URL, 0);
    if (!whole) throw std::invalid_argument("the URL does not parse");
    target.url = whole.get();
    return target;
}

FtpListing FtpFetchListing(const FtpRequest &request) {
    GlobalInit();
    CurlPtr<CURL> curl(curl_easy_init());
    if (!curl) throw FtpError("libcurl has no handle to spare");
    Session session;
    session.request = &request;
    session.curl = curl.get();
    CurlPtr<curl_slist> quote;
    if (request.syst) {
        // The leading '*' lets the fetch go on when a server refuses SYST;
        // its listing is then read as the greeting alone decides.
        quote.reset(curl_slist_append(nullptr, "*SYST"));
        if (!quote) throw FtpError("out of memory");
    }
    char reason[CURL_ERROR_SIZE] = "";
    CURL *h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, request.target.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // The data connection goes to the control connection's address, never
    // to the one a PASV reply names (a server could point the client at a
    // machine of its choosing); said here, not left to the build's default.
    curl_easy_setopt(h, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, reason);
    if (!request.target.user.empty()) curl_easy_setopt(h, CURLOPT_USERNAME, request.target.user.c_str());
    if (request.password) {
        if (request.target.user.empty()) curl_easy_setopt(h, CURLOPT_USERNAME, "anonymous");
        curl_easy_setopt(h, CURLOPT_PASSWORD, request.password->c_str());
    }
    if (request.names) curl_easy_setopt(h, CURLOPT_DIRLISTONLY, 1L);
    // For a directory URL libcurl sends this command in place of LIST.
    if (request.mlsd) curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "MLSD");
    if (quote) curl_easy_setopt(h, CURLOPT_QUOTE, quote.get());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, request.timeoutSeconds);
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, request.timeoutSeconds);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, request.timeoutSeconds);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, 10 * request.timeoutSeconds);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &session);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &session);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnTransferInfo);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &session);
    if (request.dialogue) {
        curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, OnDebug);
        curl_easy_setopt(h, CURLOPT_DEBUGDATA, &session);
    }

    CURLcode rc = curl_easy_perform(h);
    if (rc != CURLE_OK && !DoneAnyway(rc, session)) {
        std::string why =
            session.tooLarge  ? "the listing is larger than " + std::to_string(kFtpMaxListing >> 20) + " MiB"
            : session.stalled ? "the server sent nothing for " + std::to_string(request.timeoutSeconds) + " seconds"
            : RefusedMlsd(request, session) ? std::string("the server does not answer MLSD")
            : reason[0]                     ? std::string(reason)
                                            : std::string(curl_easy_strerror(rc));
        throw Failure(session, why, session.replies.empty() ? nullptr : &session.replies.back());
    }
    if (FailedDespitePositiveEnd(session)) {
        throw Failure(session, "the server could not open the directory", TransferEnd(session));
    }

    FtpListing listing;
    listing.body = std::move(session.body);
    if (!session.replies.empty()) listing.greeting = session.replies.front().Joined("\n");
    for (const Reply &r : session.replies) {
        if (r.code == "215" && listing.syst.empty()) listing.syst = r.lines.front();
        // libcurl asks PWD once, right after the login.
        if (r.code == "257" && listing.pwd.empty()) listing.pwd = FtpQuotedPath(r.lines.front());
    }
    return listing;
}
