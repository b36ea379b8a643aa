// Fetching one directory listing from an FTP server, with libcurl as the
// transport: the greeting and the SYST reply for identification, and the
// body of the LIST, NLST or MLSD reply for the parsers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

// Where a listing comes from, read from ftp://[user@]host[:port]/path/.
struct FtpTarget {
    std::string url;   // the URL without its user; the path ends in '/'
    std::string user;  // empty: anonymous
    // The directory as the fetch names it to the server: the URL's path,
    // decoded, without its leading and trailing '/'; empty for the login
    // directory.
    std::string directory;
};

// Reads an ftp:// URL; a path that does not end in '/' gets one, so the
// fetch lists it as a directory. Throws std::invalid_argument for another
// scheme, a URL that does not parse, or a password inside the URL (the
// message never repeats the URL).
FtpTarget ParseFtpUrl(const std::string &text);

struct FtpRequest {
    FtpTarget target;
    // The login password; none: the user must be anonymous, and libcurl
    // sends its own address for anonymous logins.
    std::optional<std::string> password;
    bool names = false;  // NLST instead of LIST
    bool mlsd = false;   // MLSD instead of LIST (or NLST)
    bool syst = true;    // send SYST after logging in
    // Gives up on a connect, on a reply and on a stalled transfer after this
    // many seconds, and on the whole fetch after ten times as many.
    long timeoutSeconds = 30;
    // When set, receives every line of the dialogue: "< " the server's
    // replies, "> " the commands sent, "* " libcurl's notes. The password
    // never reaches it.
    std::function<void(const std::string &line)> dialogue;
    // When set, called often while the fetch runs (also while no data
    // comes) with the bytes of the listing received so far.
    std::function<void(uint64_t bytes)> received;
};

struct FtpListing {
    std::string greeting;  // the greeting reply, its lines joined by '\n'
    std::string syst;      // the first line of the 215 reply to SYST, or ""
    std::string pwd;       // the login directory from the 257 reply to PWD, or ""
    std::string body;      // the listing; libcurl ends its lines with LF
};

// A failed fetch. what() is one line: libcurl's reason and the server's
// last reply, the password masked.
struct FtpError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The largest listing body accepted, so a server cannot exhaust memory.
constexpr size_t kFtpMaxListing = 256u << 20;

// The directory a 257 reply names: the text between its first '"' and the
// next one standing alone, each '""' inside read as one '"' (RFC 959); ""
// when the reply quotes none.
std::string FtpQuotedPath(const std::string &reply);

// Logs in, sends SYST when asked, lists the target's directory and logs
// out. Throws FtpError on every failure; never waits longer than the
// request's time-outs.
FtpListing FtpFetchListing(const FtpRequest &request);
