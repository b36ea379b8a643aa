// _zrftpsn: the C++ interface as seen from Python. It takes texts as
// str or bytes and gives texts back as str, and leaves the Python shapes
// (the enums, Entry, the checks of a system argument) to zrftpsn/__init__.py.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "clock_range.h"
#include "windows1252.h"
#include "zrftpsn.hpp"

namespace py = pybind11;
namespace zr = zrftpsn;

namespace {

// The bytes of a text argument: a bytes-like object as it stands, a str as
// UTF-8 (surrogate escapes back to the bytes they stand for, so that a name
// from os.fsdecode keeps its bytes). Anything else is a TypeError.
class TextArg {
public:
    TextArg(py::handle value, const char *what) {
        PyObject *object = value.ptr();
        if (PyUnicode_Check(object)) {
            encoded_ = py::reinterpret_steal<py::object>(PyUnicode_AsEncodedString(object, "utf-8", "surrogateescape"));
            if (!encoded_) throw py::error_already_set();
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

// Server text as a str: UTF-8 where the bytes are valid UTF-8, else
// Windows-1252, which gives a character for every byte, so that no listing
// makes decoding fail.
py::str Decoded(std::string_view text) {
    auto size = static_cast<Py_ssize_t>(text.size());
    if (PyObject *utf8 = PyUnicode_DecodeUTF8(text.data(), size, nullptr)) return py::reinterpret_steal<py::str>(utf8);
    if (!PyErr_ExceptionMatches(PyExc_UnicodeDecodeError)) throw py::error_already_set();
    PyErr_Clear();
    std::u16string wide;
    wide.reserve(text.size());
    for (unsigned char c : text) wide.push_back(Windows1252Char(c));
    PyObject *decoded = PyUnicode_FromKindAndData(PyUnicode_2BYTE_KIND, wide.data(), size);
    if (!decoded) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(decoded);
}

zr::SysId Id(int id) { return static_cast<zr::SysId>(id); }

// An entry's time as (year, month, day, hour, minute, second, microsecond,
// utc), which zrftpsn.Entry makes a datetime of; None where it has none.
py::object TimeFields(const std::optional<zr::Timestamp> &t) {
    if (!t) return py::none();
    return py::make_tuple(t->year, t->month, t->day, t->hour, t->minute, t->second, t->nanosecond / 1000, t->utc);
}

// One entry as the tuple that zrftpsn.Entry is built from.
py::tuple EntryFields(const zr::Entry &e) {
    py::object size = e.size ? py::object(py::int_(*e.size)) : py::object(py::none());
    return py::make_tuple(static_cast<int>(e.type), size, Decoded(e.date), Decoded(e.name), Decoded(e.target),
                          Decoded(e.line), TimeFields(e.time));
}

// now: seconds since 1970 that dates without a year are read against;
// None for the system clock.
py::list Parse(int id, py::handle text, py::handle dirPath, bool names, std::optional<std::int64_t> now) {
    TextArg listing(text, "text"), dir(dirPath, "dir_path");
    zr::ParseOptions options;
    if (now) {
        // Converted, a moment outside the clock's range wraps into a wrong year.
        if (!ClockHolds(*now)) throw py::value_error("now lies outside the years the clock holds (about 1678 to 2262)");
        options.now = std::chrono::system_clock::time_point(std::chrono::seconds(*now));
    }
    zr::Listing parsed = names ? zr::parse_names(Id(id), listing.view(), dir.view(), options)
                               : zr::parse(Id(id), listing.view(), dir.view(), options);
    py::list out;
    for (const zr::Entry &e : parsed) out.append(EntryFields(e));
    return out;
}

// An identification from one server text.
template <zr::SysId (*identify)(std::string_view)>
int Identify(py::handle text) {
    return static_cast<int>(identify(TextArg(text, "text").view()));
}

// A path operation that gives a path.
template <std::string (*op)(zr::SysId, std::string_view)>
py::str PathOp(int id, py::handle path) {
    return Decoded(op(Id(id), TextArg(path, "path").view()));
}

}  // namespace

PYBIND11_MODULE(_zrftpsn, m) {
    m.doc() = "The compiled part of zrftpsn; use the zrftpsn package.";
    m.def("parse", &Parse, py::arg("id"), py::arg("text"), py::arg("dir_path"), py::arg("names"), py::arg("now"));
    // The tool's reading of a system's name: 0 when it names none.
    m.def("system_id", [](const std::string &name) {
        std::optional<zr::SysId> id = zr::system_from_name(name);
        return id ? static_cast<int>(*id) : 0;
    });
    m.def("identify_greeting", [](py::handle text, int held) {
        return static_cast<int>(zr::identify_greeting(TextArg(text, "text").view(), Id(held)));
    });
    m.def("identify_syst", &Identify<zr::identify_syst>);
    m.def("identify_dirstyle", &Identify<zr::identify_dirstyle>);
    m.def("identify_path", &Identify<zr::identify_path>);
    m.def("identify_listing", [](py::handle text) {
        zr::ListingForm form = zr::identify_listing(TextArg(text, "text").view());
        return py::make_tuple(static_cast<int>(form.system), form.share);
    });
    m.def("listing_system", [](int named, py::handle text) {
        return static_cast<int>(zr::listing_system(Id(named), TextArg(text, "text").view()));
    });
    m.def("unread_lines", [](int id, py::handle text, py::handle dirPath) {
        TextArg listing(text, "text"), dir(dirPath, "dir_path");
        return zr::parse(Id(id), listing.view(), dir.view()).unread_lines();
    });
    m.def("systems", [] {
        py::list out;
        for (const zr::System &system : zr::systems()) {
            out.append(py::make_tuple(static_cast<int>(system.id), Decoded(system.name)));
        }
        return out;
    });
    m.def("version", [] { return zr::version(); });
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
