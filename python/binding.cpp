// _zrftpsn: the C++ interface as seen from Python. It takes texts as
// str or bytes, gives texts back as str, and leaves the Python shapes (the
// enums, Entry, the checks of a system argument) to zrftpsn/__init__.py,
// which hands over the Entry class that the binding fills.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

// After Python.h, which pybind11 brings in.
#include <datetime.h>
#include <structmember.h>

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

// How zrftpsn.Entry is made from C++: the class, filled slot by slot (a
// frozen dataclass's __init__ costs more than all the rest of an entry),
// and the members of its enums, looked up once. Set by zrftpsn/__init__.py
// at import; kept for the life of the process, since entries may outlive
// the module's globals at shutdown.
enum Slot : std::size_t {
    kType,
    kSize,
    kDate,
    kName,
    kTarget,
    kLine,
    kTime,
    kPrecision,
    kRawName,
    kFraction,
    kPermissions,
    kMode,
    kOwner,
    kGroup,
    kUnique,
    kRights,
    kSlots
};
constexpr const char *kSlotNames[kSlots] = {"type",  "size",      "date",     "name",      "target",      "line",
                                            "time",  "precision", "raw_name", "_fraction", "permissions", "mode",
                                            "owner", "group",     "unique",   "rights"};

struct EntryShape {
    PyTypeObject *type = nullptr;
    Py_ssize_t offsets[kSlots] = {};
    PyObject *types[17] = {};  // EntryType by code (0, 1, 2, 4, 16), else UNKNOWN
    PyObject *precisions[3] = {};
    PyObject *empty = nullptr;  // ""
};
EntryShape shape;

// Takes the class and enums, checking that every field is a plain slot of
// an object, as a dataclass with slots=True makes it.
void SetEntryShape(py::handle type, const py::dict &types, const py::sequence &precisions) {
    if (!PyType_Check(type.ptr())) throw py::type_error("the entry class must be a class");
    EntryShape made;
    made.type = reinterpret_cast<PyTypeObject *>(type.inc_ref().ptr());
    for (std::size_t i = 0; i < kSlots; ++i) {
        py::object descr = type.attr(kSlotNames[i]);
        if (!Py_IS_TYPE(descr.ptr(), &PyMemberDescr_Type)) {
            throw py::type_error(std::string("Entry.") + kSlotNames[i] + " is not a slot");
        }
        const PyMemberDef *member = reinterpret_cast<PyMemberDescrObject *>(descr.ptr())->d_member;
        if (member->type != T_OBJECT_EX)
            throw py::type_error(std::string("Entry.") + kSlotNames[i] + " holds no object");
        made.offsets[i] = member->offset;
    }
    PyObject *unknown = py::object(types[py::int_(0)]).inc_ref().ptr();
    for (PyObject *&member : made.types) member = unknown;
    for (auto [code, member] : types) made.types[code.cast<std::size_t>() % 17] = member.inc_ref().ptr();
    for (std::size_t i = 0; i < 3; ++i) made.precisions[i] = py::object(precisions[i]).inc_ref().ptr();
    made.empty = py::str("").inc_ref().ptr();
    shape = made;
}

// The last text decoded for one field and what it gave: owners, groups,
// permissions and dates repeat from line to line, and a str is immutable.
class LastText {
public:
    PyObject *Get(std::string_view text) {
        if (!value_ || text != bytes_) {
            py::object fresh = Decoded(text);
            bytes_.assign(text);
            value_ = std::move(fresh);
        }
        return value_.inc_ref().ptr();
    }

private:
    std::string bytes_;
    py::object value_;
};

// The time as a datetime (aware in UTC, else naive), made through the
// module's C interface rather than by calling the class.
PyObject *NewTime(const zr::Timestamp &t) {
    PyObject *made = PyDateTimeAPI->DateTime_FromDateAndTime(
        t.year, t.month, t.day, t.hour, t.minute, t.second, static_cast<int>(t.nanosecond / 1000),
        t.utc ? PyDateTime_TimeZone_UTC : Py_None, PyDateTimeAPI->DateTimeType);
    if (!made) throw py::error_already_set();
    return made;
}

// The last datetime made, for entries of one moment (a directory's files
// copied at once); a datetime is immutable too.
class LastTime {
public:
    PyObject *Get(const zr::Timestamp &t) {
        if (!value_ || !SameMicrosecond(t)) {
            value_ = py::reinterpret_steal<py::object>(NewTime(t));
            last_ = t;
        }
        return value_.inc_ref().ptr();
    }

private:
    bool SameMicrosecond(const zr::Timestamp &t) const {
        return t.year == last_.year && t.month == last_.month && t.day == last_.day && t.hour == last_.hour &&
               t.minute == last_.minute && t.second == last_.second && t.nanosecond / 1000 == last_.nanosecond / 1000 &&
               t.utc == last_.utc;
    }
    zr::Timestamp last_;
    py::object value_;
};

// What repeats across one listing's entries, made once for the first.
struct Repeats {
    LastText date, permissions, owner, group, rights;
    LastTime time;
    std::optional<std::uint32_t> mode;
    py::object mode_value;
};

PyObject *NewRef(PyObject *object) {
    Py_INCREF(object);
    return object;
}

PyObject *Checked(PyObject *made) {
    if (!made) throw py::error_already_set();
    return made;
}

// A new, empty Entry. It comes first, before anything is read of the
// listing: it is the one allocation that may run the collector, whose
// finalizers are Python code that could change the listing.
py::object EntryShell() {
    if (!shape.type) throw std::runtime_error("zrftpsn: the Entry class is not set");
    return py::reinterpret_steal<py::object>(Checked(shape.type->tp_alloc(shape.type, 0)));
}

// Fills the shell's slots from the view, each a new reference. By the
// listing's default codec nothing here runs Python code, so the view stays
// good; with a codec of the caller's (which may erase entries) the view is
// of a copy. repeats: the caches of the default codec, else null.
void FillEntry(PyObject *entry, const zr::EntryView &v, const Codec &codec, Repeats *repeats) {
    auto set = [entry](Slot slot, PyObject *value) {
        *reinterpret_cast<PyObject **>(reinterpret_cast<char *>(entry) + shape.offsets[slot]) = value;
    };
    // A text, "" where empty; one the line may not show, None where empty.
    auto decoded = [&codec](std::string_view t, LastText *last) {
        return last ? last->Get(t) : Decoded(t, codec).release().ptr();
    };
    auto text = [&](std::string_view t, LastText *last = nullptr) {
        return t.empty() ? NewRef(shape.empty) : decoded(t, last);
    };
    auto shown = [&](std::string_view t, LastText *last) { return t.empty() ? NewRef(Py_None) : decoded(t, last); };
    set(kType, NewRef(shape.types[static_cast<std::size_t>(v.type) % 17]));
    set(kSize, v.size ? Checked(PyLong_FromUnsignedLongLong(*v.size)) : NewRef(Py_None));
    set(kDate, text(v.date, repeats ? &repeats->date : nullptr));
    set(kName, text(v.name));
    set(kTarget, text(v.target));
    set(kLine, text(v.line));
    set(kRawName, Checked(PyBytes_FromStringAndSize(v.name.data(), static_cast<Py_ssize_t>(v.name.size()))));
    // A year that datetime cannot hold is no time.
    const std::optional<zr::Timestamp> &t = v.time;
    if (t && t->year >= 1 && t->year <= 9999) {
        set(kTime, repeats ? repeats->time.Get(*t) : NewTime(*t));
        set(kPrecision, NewRef(shape.precisions[static_cast<std::size_t>(t->precision) % 3]));
        // The fraction's digits as listed, which a datetime holds to the
        // microsecond only.
        if (t->fraction_digits) {
            char digits[10];
            std::uint32_t rest = t->nanosecond % 1000000000u;
            for (int i = 8; i >= 0; --i, rest /= 10) digits[i] = static_cast<char>('0' + rest % 10);
            set(kFraction,
                Checked(PyUnicode_FromStringAndSize(digits, t->fraction_digits > 9 ? 9 : t->fraction_digits)));
        } else {
            set(kFraction, NewRef(shape.empty));
        }
    } else {
        set(kTime, NewRef(Py_None));
        set(kPrecision, NewRef(Py_None));
        set(kFraction, NewRef(shape.empty));
    }
    set(kPermissions, shown(v.permissions, repeats ? &repeats->permissions : nullptr));
    if (!v.mode) {
        set(kMode, NewRef(Py_None));
    } else if (repeats && repeats->mode == v.mode) {
        set(kMode, repeats->mode_value.inc_ref().ptr());
    } else {
        PyObject *mode = Checked(PyLong_FromUnsignedLong(*v.mode));
        if (repeats) repeats->mode = v.mode, repeats->mode_value = py::reinterpret_borrow<py::object>(mode);
        set(kMode, mode);
    }
    set(kOwner, shown(v.owner, repeats ? &repeats->owner : nullptr));
    set(kGroup, shown(v.group, repeats ? &repeats->group : nullptr));
    set(kUnique, shown(v.unique, nullptr));
    set(kRights, shown(v.rights, repeats ? &repeats->rights : nullptr));
}

// A parsed listing as Python holds it: the library's listing, read entry by
// entry as Python asks, so a large listing is never a list of objects. The
// interpreter lock guards it: no method lets go of the lock, since one
// listing may not be used from two threads at once; only freeing does, when
// nothing else can reach the listing.
class Listing {
public:
    Listing(zr::Listing listing, Codec codec) : listing_(std::move(listing)), codec_(std::move(codec)) {}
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

    // The shell filled from the view, which was read after the shell was
    // made. A codec of the caller's runs Python code that may erase the
    // entry (from this thread, or another one while the codec lets go of
    // the lock): it reads a copy.
    py::object Made(py::object shell, const zr::EntryView &view) {
        if (!codec_.encoding) {
            FillEntry(shell.ptr(), view, codec_, &repeats_);
            return shell;
        }
        const zr::Entry copy = zr::to_entry(view);
        FillEntry(shell.ptr(), ViewOf(copy), codec_, nullptr);
        return shell;
    }

    // The entry at index, negative from the end.
    py::object At(Py_ssize_t index) {
        py::object shell = EntryShell();
        const auto count = static_cast<Py_ssize_t>(size());
        if (index < 0) index += count;
        if (index < 0 || index >= count) throw py::index_error("listing index out of range");
        return Made(std::move(shell), *Place(static_cast<size_t>(index)));
    }
    py::object Find(py::handle name) {
        TextArg key(name, "name", codec_);
        py::object shell = EntryShell();
        std::optional<zr::EntryView> found = listing_.find_view(key.view());
        return found ? Made(std::move(shell), *found) : py::none();
    }

    bool Erase(py::handle name) {
        TextArg key(name, "name", codec_);
        if (!listing_.erase(key.view())) return false;
        marks_.clear();
        cursor_.reset();
        ++generation_;
        return true;
    }

    zr::Listing::view_iterator begin() const { return listing_.views().begin(); }
    zr::Listing::view_iterator end() const { return listing_.views().end(); }
    std::uint64_t generation() const { return generation_; }

private:
    // The view of an entry copied out of the listing.
    static zr::EntryView ViewOf(const zr::Entry &e) {
        auto shown = [](const std::optional<std::string> &text) { return text ? std::string_view(*text) : ""; };
        return {e.type,         e.size,         e.date,         e.name,
                e.target,       e.line,         e.time,         shown(e.permissions),
                e.mode,         shown(e.owner), shown(e.group), shown(e.unique),
                shown(e.rights)};
    }

    zr::Listing listing_;
    Codec codec_;
    Repeats repeats_;
    // The store links its entries in a list. Indexing walks it once and
    // keeps the place of every kStride-th entry, a small fraction of the
    // entries' own memory, and of the last entry read, so that reading in
    // order steps once an entry; both go at an erase, which may remove them.
    static constexpr size_t kStride = 64;

    zr::Listing::view_iterator Place(size_t index) {
        if (marks_.empty()) {
            marks_.reserve(size() / kStride + 1);
            size_t at = 0;
            for (auto it = begin(); it != end(); ++it, ++at) {
                if (at % kStride == 0) marks_.push_back(it);
            }
        }
        size_t at = index / kStride * kStride;
        zr::Listing::view_iterator it = marks_[index / kStride];
        if (cursor_ && cursor_->first <= index && cursor_->first > at) std::tie(at, it) = *cursor_;
        for (; at < index; ++at) ++it;
        cursor_.emplace(index, it);
        return it;
    }

    std::vector<zr::Listing::view_iterator> marks_;
    std::optional<std::pair<size_t, zr::Listing::view_iterator>> cursor_;
    std::uint64_t generation_ = 0;  // erases so far, which invalidate a walk
};

// A walk over a listing that keeps it alive, and stops with RuntimeError
// once an erase could have removed the entry it stands on. A type of the
// interpreter's own, not pybind11's: each step is one call of tp_iternext,
// with no argument to convert.
struct Walk {
    PyObject_HEAD PyObject *owner;  // the Listing, a strong reference
    Listing *listing;
    zr::Listing::view_iterator at;
    std::uint64_t generation;
};

bool Changed(const Walk &walk) {
    if (walk.listing->generation() == walk.generation) return false;
    PyErr_SetString(PyExc_RuntimeError, "listing changed during iteration");
    return true;
}

PyObject *WalkNext(PyObject *self) {
    auto &walk = *reinterpret_cast<Walk *>(self);
    if (Changed(walk) || walk.at == walk.listing->end()) return nullptr;
    try {
        py::object shell = EntryShell();
        // The collector, which may run Python code, could have erased.
        if (Changed(walk)) return nullptr;
        // The step is taken before the entry is made, which may run a
        // codec's Python code: the next call sees an erase by the
        // generation before it reads anything of the store.
        const zr::EntryView current = *walk.at;
        ++walk.at;
        return walk.listing->Made(std::move(shell), current).release().ptr();
    } catch (py::error_already_set &e) {
        e.restore();
    } catch (const py::builtin_exception &e) {
        e.set_error();
    } catch (const std::bad_alloc &) {
        PyErr_NoMemory();
    } catch (const std::exception &e) {
        PyErr_SetString(PyExc_RuntimeError, e.what());
    }
    return nullptr;
}

void WalkFree(PyObject *self) {
    PyTypeObject *type = Py_TYPE(self);
    Py_XDECREF(reinterpret_cast<Walk *>(self)->owner);
    type->tp_free(self);
    Py_DECREF(type);  // a heap type's instances hold it
}

PyTypeObject *WalkType() {
    static PyType_Slot slots[] = {{Py_tp_iter, reinterpret_cast<void *>(PyObject_SelfIter)},
                                  {Py_tp_iternext, reinterpret_cast<void *>(WalkNext)},
                                  {Py_tp_dealloc, reinterpret_cast<void *>(WalkFree)},
                                  {0, nullptr}};
    static PyType_Spec walkType = {"_zrftpsn.Walk", sizeof(Walk), 0, Py_TPFLAGS_DEFAULT, slots};
    static PyTypeObject *type = reinterpret_cast<PyTypeObject *>(Checked(PyType_FromSpec(&walkType)));
    return type;
}

py::object NewWalk(py::object owner) {
    auto *listing = owner.cast<Listing *>();
    PyTypeObject *type = WalkType();
    auto *walk = reinterpret_cast<Walk *>(Checked(type->tp_alloc(type, 0)));
    walk->owner = owner.release().ptr();
    walk->listing = listing;
    new (&walk->at) zr::Listing::view_iterator(listing->begin());
    walk->generation = listing->generation();
    return py::reinterpret_steal<py::object>(reinterpret_cast<PyObject *>(walk));
}

Codec CodecOf(std::optional<std::string> encoding, std::string errors) {
    return {std::move(encoding), std::move(errors)};
}

// now: seconds since 1970 that dates without a year are read against;
// None for the system clock. zone: the server's time zone, "" for none (a
// text that names none is a ValueError). The library reads the text
// without the interpreter lock, so threads parse at once.
Listing Parse(int id, py::handle text, py::handle dirPath, bool names, std::optional<std::int64_t> now,
              std::optional<std::string> encoding, std::string errors, py::handle zone) {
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
    return Listing(std::move(parsed), std::move(codec));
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
    PyDateTime_IMPORT;
    if (!PyDateTimeAPI) throw py::error_already_set();
    m.doc() = "The compiled part of zrftpsn; use the zrftpsn package.";
    py::class_<Listing>(m, "Listing")
        .def("__len__", &Listing::size)
        .def("at", &Listing::At)
        .def("find", &Listing::Find)
        .def("erase", &Listing::Erase)
        .def("system", &Listing::system)
        .def("unread_lines", &Listing::unread_lines)
        .def("__iter__", &NewWalk);
    m.def("parse", &Parse, py::arg("id"), py::arg("text"), py::arg("dir_path"), py::arg("names"), py::arg("now"),
          py::arg("encoding"), py::arg("errors"), py::arg("zone"));
    m.def("set_entry_class", &SetEntryShape, py::arg("entry"), py::arg("types"), py::arg("precisions"));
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
