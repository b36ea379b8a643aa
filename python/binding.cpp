// _zrftpsn: the C++ interface as seen from Python. It takes texts as
// str or bytes, gives texts back as str, and leaves the Python shapes (the
// enums, Entry, the checks of a system argument) to zrftpsn/__init__.py,
// which hands each listing the function that makes an Entry of its fields.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "clock_range.h"
#include "windows1252.h"
#include "zrftpsn.hpp"

namespace py = pybind11;
namespace zr = zrftpsn;

namespace {

// How the texts of one call or listing travel between bytes and str: a
// codec of Python's with its error handler, or (no encoding) UTF-8 in and,
// out, UTF-8 where the bytes are valid UTF-8, else Windows-1252, which gives
// a character for every byte, so that no listing makes decoding fail.
struct Codec {
    std::optional<std::string> encoding;
    std::string errors = "surrogateescape";
};

// The bytes of a text argument: a bytes-like object as it stands, a str
// encoded by the codec (by default UTF-8 with surrogate escapes back to the
// bytes they stand for, so that a name from os.fsdecode keeps its bytes).
// Anything else is a TypeError; a str the codec cannot encode a ValueError
// that names the argument.
class TextArg {
public:
    TextArg(py::handle value, const char *what, const Codec &codec = {}) {
        PyObject *object = value.ptr();
        if (PyUnicode_Check(object)) {
            const char *encoding = codec.encoding ? codec.encoding->c_str() : "utf-8";
            encoded_ =
                py::reinterpret_steal<py::object>(PyUnicode_AsEncodedString(object, encoding, codec.errors.c_str()));
            if (!encoded_) {
                if (!PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) throw py::error_already_set();
                py::error_already_set cause;
                throw py::value_error(std::string(what) +
                                      " cannot be encoded: " + py::str(cause.value()).cast<std::string>());
            }
            view_ = {PyBytes_AS_STRING(encoded_.ptr()), static_cast<size_t>(PyBytes_GET_SIZE(encoded_.ptr()))};
        } else if (PyObject_CheckBuffer(object) && PyObject_GetBuffer(object, &buffer_, PyBUF_SIMPLE) == 0) {
            held_ = true;
            view_ = {static_cast<const char *>(buffer_.buf), static_cast<size_t>(buffer_.len)};
        } else {
            PyErr_Clear();
            throw py::type_error(std::string(what) + " must be str or bytes, not " + Py_TYPE(object)->tp_name);
        }
    }
    TextArg(const TextArg &) = delete;
    TextArg &operator=(const TextArg &) = delete;
    ~TextArg() {
        if (held_) PyBuffer_Release(&buffer_);
    }
    std::string_view view() const { return view_; }

private:
    py::object encoded_;
    Py_buffer buffer_{};
    bool held_ = false;
    std::string_view view_;
};

py::str Windows1252(std::string_view text) {
    std::u16string wide;
    wide.reserve(text.size());
    for (unsigned char c : text) wide.push_back(Windows1252Char(c));
    PyObject *decoded =
        PyUnicode_FromKindAndData(PyUnicode_2BYTE_KIND, wide.data(), static_cast<Py_ssize_t>(wide.size()));
    if (!decoded) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(decoded);
}

// Server text as a str by the codec.
py::str Decoded(std::string_view text, const Codec &codec = {}) {
    auto size = static_cast<Py_ssize_t>(text.size());
    if (codec.encoding) {
        PyObject *decoded = PyUnicode_Decode(text.data(), size, codec.encoding->c_str(), codec.errors.c_str());
        if (!decoded) throw py::error_already_set();
        return py::reinterpret_steal<py::str>(decoded);
    }
    if (PyObject *utf8 = PyUnicode_DecodeUTF8(text.data(), size, nullptr)) return py::reinterpret_steal<py::str>(utf8);
    if (!PyErr_ExceptionMatches(PyExc_UnicodeDecodeError)) throw py::error_already_set();
    PyErr_Clear();
    return Windows1252(text);
}

zr::SysId Id(int id) { return static_cast<zr::SysId>(id); }

bool Finalizing() {
#if PY_VERSION_HEX >= 0x030D0000
    return Py_IsFinalizing();
#else
    return _Py_IsFinalizing();
#endif
}

// An MVS data-set name may come quoted, as a z/OS server's PWD gives it
// ("'USER.'"); the parser names members relative to the name itself.
std::string_view Unquoted(zr::SysId id, std::string_view dir) {
    const bool mvs = id == zr::SysId::MvsIbm || id == zr::SysId::MvsInterlink;
    if (mvs && dir.size() >= 2 && dir.front() == '\'' && dir.back() == '\'') return dir.substr(1, dir.size() - 2);
    return dir;
}

// An entry's time as (year, month, day, hour, minute, second, microsecond,
// utc, precision, the fraction's digits as listed), which zrftpsn makes a
// datetime of; None where it has none.
py::object TimeFields(const std::optional<zr::Timestamp> &t) {
    if (!t) return py::none();
    std::string fraction;
    if (t->fraction_digits) {
        fraction = std::to_string(1000000000u + t->nanosecond % 1000000000u).substr(1, t->fraction_digits);
    }
    return py::make_tuple(t->year, t->month, t->day, t->hour, t->minute, t->second, t->nanosecond / 1000, t->utc,
                          static_cast<int>(t->precision), fraction);
}

py::object TextOrNone(const std::optional<std::string> &text, const Codec &codec) {
    return text ? py::object(Decoded(*text, codec)) : py::object(py::none());
}

// The fields zrftpsn.Entry is made of: (type, size, date, name, target,
// line, time fields, the name's bytes, permissions, mode, owner, group,
// unique).
py::tuple EntryFields(const zr::Entry &e, const Codec &codec) {
    py::object size = e.size ? py::object(py::int_(*e.size)) : py::object(py::none());
    py::object mode = e.mode ? py::object(py::int_(*e.mode)) : py::object(py::none());
    return py::make_tuple(static_cast<int>(e.type), size, Decoded(e.date, codec), Decoded(e.name, codec),
                          Decoded(e.target, codec), Decoded(e.line, codec), TimeFields(e.time), py::bytes(e.name),
                          TextOrNone(e.permissions, codec), mode, TextOrNone(e.owner, codec),
                          TextOrNone(e.group, codec), TextOrNone(e.unique, codec));
}

// A parsed listing as Python holds it: the library's listing, read entry by
// entry as Python asks, so a large listing is never a list of objects. The
// interpreter lock guards it: no method lets go of the lock, since one
// listing may not be used from two threads at once; only freeing does, when
// nothing else can reach the listing.
class Listing {
public:
    Listing(zr::Listing listing, Codec codec, py::object make)
        : listing_(std::move(listing)), codec_(std::move(codec)), make_(std::move(make)) {}
    Listing(Listing &&) = default;
    // Freeing a large listing gives back its chunks, which other threads
    // need not wait for; an interpreter that is shutting down keeps its lock.
    // (A moved-from listing frees nothing, and takes the same path.)
    // A lock that cannot be given up ends the program, all a destructor can do.
    // NOLINTNEXTLINE(bugprone-exception-escape)
    ~Listing() {
        if (Finalizing()) return;
        py::gil_scoped_release unlocked;
        zr::Listing gone = std::move(listing_);
    }

    size_t size() const { return listing_.size(); }
    int system() const { return static_cast<int>(listing_.system()); }
    size_t unread_lines() const { return listing_.unread_lines(); }

    py::object Make(const zr::Entry &e) const { return make_(EntryFields(e, codec_)); }

    // The entry at index, negative from the end.
    py::object At(Py_ssize_t index) {
        const auto count = static_cast<Py_ssize_t>(size());
        if (index < 0) index += count;
        if (index < 0 || index >= count) throw py::index_error("listing index out of range");
        return Make(*Place(static_cast<size_t>(index)));
    }
    py::object Find(py::handle name) const {
        TextArg key(name, "name", codec_);
        std::optional<zr::Entry> found = listing_.find(key.view());
        return found ? Make(*found) : py::none();
    }

    bool Erase(py::handle name) {
        TextArg key(name, "name", codec_);
        if (!listing_.erase(key.view())) return false;
        marks_.clear();
        cursor_.reset();
        ++generation_;
        return true;
    }

    zr::Listing::iterator begin() const { return listing_.begin(); }
    zr::Listing::iterator end() const { return listing_.end(); }
    std::uint64_t generation() const { return generation_; }

private:
    zr::Listing listing_;
    Codec codec_;
    py::object make_;
    // The store links its entries in a list. Indexing walks it once and
    // keeps the place of every kStride-th entry, a small fraction of the
    // entries' own memory, and of the last entry read, so that reading in
    // order steps once an entry; both go at an erase, which may remove them.
    static constexpr size_t kStride = 64;

    zr::Listing::iterator Place(size_t index) {
        if (marks_.empty()) {
            marks_.reserve(size() / kStride + 1);
            size_t at = 0;
            for (auto it = listing_.begin(); it != listing_.end(); ++it, ++at) {
                if (at % kStride == 0) marks_.push_back(it);
            }
        }
        size_t at = index / kStride * kStride;
        zr::Listing::iterator it = marks_[index / kStride];
        if (cursor_ && cursor_->first <= index && cursor_->first > at) std::tie(at, it) = *cursor_;
        for (; at < index; ++at) ++it;
        cursor_.emplace(index, it);
        return it;
    }

    std::vector<zr::Listing::iterator> marks_;
    std::optional<std::pair<size_t, zr::Listing::iterator>> cursor_;
    std::uint64_t generation_ = 0;  // erases so far, which invalidate a walk
};

// A walk over a listing that keeps it alive, and stops with RuntimeError
// once an erase could have removed the entry it stands on.
class Walk {
public:
    explicit Walk(py::object owner)
        : owner_(std::move(owner)),
          listing_(owner_.cast<const Listing *>()),
          at_(listing_->begin()),
          generation_(listing_->generation()) {}

    py::object Next() {
        if (listing_->generation() != generation_) throw std::runtime_error("listing changed during iteration");
        if (at_ == listing_->end()) throw py::stop_iteration();
        // Making the Entry runs Python code (a codec given as encoding=, or
        // another thread while that code lets go of the lock), which may
        // erase the entry the walk stands on: the step is taken first,
        // from a copy, and the next call sees the erase by the generation
        // before it reads anything of the store.
        const zr::Entry current = *at_;
        ++at_;
        return listing_->Make(current);
    }

private:
    py::object owner_;
    const Listing *listing_;
    zr::Listing::iterator at_;
    std::uint64_t generation_;
};

Codec CodecOf(std::optional<std::string> encoding, std::string errors) {
    return {std::move(encoding), std::move(errors)};
}

// now: seconds since 1970 that dates without a year are read against;
// None for the system clock. zone: the server's time zone, "" for none (a
// text that names none is a ValueError). The library reads the text
// without the interpreter lock, so threads parse at once.
Listing Parse(int id, py::handle text, py::handle dirPath, bool names, std::optional<std::int64_t> now,
              std::optional<std::string> encoding, std::string errors, py::object make, py::handle zone) {
    Codec codec = CodecOf(std::move(encoding), std::move(errors));
    TextArg listing(text, "text", codec), dir(dirPath, "dir_path", codec);
    zr::ParseOptions options;
    options.zone = std::string(TextArg(zone, "zone").view());
    if (now) {
        // Converted, a moment outside the clock's range wraps into a wrong year.
        if (!ClockHolds(*now)) throw py::value_error("now lies outside the years the clock holds (about 1678 to 2262)");
        options.now = std::chrono::system_clock::time_point(std::chrono::seconds(*now));
    }
    const std::string_view directory = Unquoted(Id(id), dir.view());
    zr::Listing parsed;
    try {
        py::gil_scoped_release unlocked;
        parsed = names ? zr::parse_names(Id(id), listing.view(), directory, options)
                       : zr::parse(Id(id), listing.view(), directory, options);
    } catch (const std::invalid_argument &) {
        // The library's message quotes the zone's bytes, which need not be
        // UTF-8 ("\udcff" comes as the byte 0xff) and would be lost: the
        // zone as Python shows it instead.
        throw py::value_error("zone names no time zone: " + py::repr(zone).cast<std::string>() +
                              " (an offset such as +0100, or a zone such as Europe/Berlin)");
    }
    return Listing(std::move(parsed), std::move(codec), std::move(make));
}

// An identification from one server text, without the interpreter lock.
template <zr::SysId (*identify)(std::string_view)>
int Identify(py::handle text) {
    TextArg arg(text, "text");
    py::gil_scoped_release unlocked;
    return static_cast<int>(identify(arg.view()));
}

// A path operation that gives a path.
template <std::string (*op)(zr::SysId, std::string_view)>
py::str PathOp(int id, py::handle path) {
    return Decoded(op(Id(id), TextArg(path, "path").view()));
}

}  // namespace

PYBIND11_MODULE(_zrftpsn, m) {
    m.doc() = "The compiled part of zrftpsn; use the zrftpsn package.";
    py::class_<Listing>(m, "Listing")
        .def("__len__", &Listing::size)
        .def("at", &Listing::At)
        .def("find", &Listing::Find)
        .def("erase", &Listing::Erase)
        .def("system", &Listing::system)
        .def("unread_lines", &Listing::unread_lines)
        .def("__iter__", [](py::object self) { return Walk(std::move(self)); });
    py::class_<Walk>(m, "Walk").def("__iter__", [](py::object self) { return self; }).def("__next__", &Walk::Next);
    m.def("parse", &Parse, py::arg("id"), py::arg("text"), py::arg("dir_path"), py::arg("names"), py::arg("now"),
          py::arg("encoding"), py::arg("errors"), py::arg("make"), py::arg("zone"));
    // The tool's reading of a system's name: 0 when it names none.
    m.def("system_id", [](py::handle name) {
        std::optional<zr::SysId> id = zr::system_from_name(TextArg(name, "system").view());
        return id ? static_cast<int>(*id) : 0;
    });
    m.def("system_aliases", [] { return zr::system_aliases(); });
    m.def("identify_greeting", [](py::handle text, int held) {
        TextArg arg(text, "text");
        py::gil_scoped_release unlocked;
        return static_cast<int>(zr::identify_greeting(arg.view(), Id(held)));
    });
    m.def("identify_syst", &Identify<zr::identify_syst>);
    m.def("identify_dirstyle", &Identify<zr::identify_dirstyle>);
    m.def("identify_path", &Identify<zr::identify_path>);
    m.def("identify_listing", [](py::handle text) {
        TextArg arg(text, "text");
        zr::ListingForm form;
        {
            py::gil_scoped_release unlocked;
            form = zr::identify_listing(arg.view());
        }
        return py::make_tuple(static_cast<int>(form.system), form.share);
    });
    m.def("listing_system", [](int named, py::handle text) {
        TextArg arg(text, "text");
        py::gil_scoped_release unlocked;
        return static_cast<int>(zr::listing_system(Id(named), arg.view()));
    });
    m.def("choose_system", [](py::handle listing, py::handle greeting, py::handle syst, py::handle pwd) {
        TextArg text(listing, "listing"), greeting_text(greeting, "greeting"), syst_text(syst, "syst"),
            pwd_text(pwd, "pwd");
        py::gil_scoped_release unlocked;
        return static_cast<int>(
            zr::choose_system({greeting_text.view(), syst_text.view(), pwd_text.view()}, text.view()));
    });
    m.def("systems", [] {
        py::list out;
        for (const zr::System &system : zr::systems()) {
            out.append(py::make_tuple(static_cast<int>(system.id), Decoded(system.name)));
        }
        return out;
    });
    m.def("version", [] { return zr::version(); });
    m.def("release_memory", &zr::release_memory);
    m.def("cat_tail", [](int id, py::handle path, py::handle name) {
        return Decoded(zr::cat_tail(Id(id), TextArg(path, "path").view(), TextArg(name, "name").view()));
    });
    m.def("cut_tail", &PathOp<zr::cut_tail>);
    m.def("clip_name", &PathOp<zr::clip_name>);
    m.def("dir_name", &PathOp<zr::dir_name>);
    m.def("is_case", [](int id) { return zr::is_case(Id(id)); });
    m.def("is_dir_up", [](int id, py::handle name) { return zr::is_dir_up(Id(id), TextArg(name, "name").view()); });
    m.def("is_root", [](int id, py::handle path) { return zr::is_root(Id(id), TextArg(path, "path").view()); });
    m.def("is_wild", [](int id, py::handle name) { return zr::is_wild(Id(id), TextArg(name, "name").view()); });
}
