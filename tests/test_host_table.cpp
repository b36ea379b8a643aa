// The host table against the public ids: every row's id is named in the C
// header, the C++ enum, the Python enum and the JavaScript package's id
// object and its declaration, and they name no id without a row. The enums
// are written by hand (the headers stand on their own), so a new row or a
// new enumerator without the other fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "frame/host_table.h"
#include "ident/shapes.h"
#include "support.h"
#include "zrftpsn.hpp"

using namespace zrsys;  // the library's internals

namespace {

std::string Source(const std::string &path) {
    std::ifstream in(std::string(ZRFTPSN_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text from the line holding `from` to the first line after it that
// holds `to`.
std::string Block(const std::string &text, const std::string &from, const std::string &to) {
    size_t begin = text.find(from);
    if (begin == std::string::npos) return "";
    size_t end = text.find(to, begin + from.size());
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

std::set<int> TableIds() {
    std::set<int> ids;
    for (size_t i = 0; i < SysHostCount(); ++i) ids.insert(SysHostRows()[i].id);
    return ids;
}

// The SysId macros of zrftpsn.h: every SYS_ name with a number but the
// entry types.
std::map<std::string, int> CIds() {
    std::map<std::string, int> ids;
    const std::string header = Source("include/zrftpsn.h");
    const std::regex define(R"(#define (SYS_\w+) (\d+))");
    for (auto m = std::sregex_iterator(header.begin(), header.end(), define); m != std::sregex_iterator(); ++m) {
        if ((*m)[1].str().rfind("SYS_TYPE_", 0) != 0) ids[(*m)[1]] = std::stoi((*m)[2]);
    }
    return ids;
}

// "Name = value" lines of an enum's block; a value may be a C macro's name.
std::set<int> EnumValues(const std::string &block, const std::map<std::string, int> &macros) {
    std::set<int> values;
    const std::regex item(R"(\n\s*\w+ = (\w+))");
    for (auto m = std::sregex_iterator(block.begin(), block.end(), item); m != std::sregex_iterator(); ++m) {
        const std::string value = (*m)[1];
        auto macro = macros.find(value);
        values.insert(macro != macros.end() ? macro->second : std::stoi(value));
    }
    return values;
}

TEST(HostTable, EveryIdIsNamedInEachInterfaceAndNoneWithoutARow) {
    const std::map<std::string, int> c = CIds();
    std::set<int> cValues;
    for (const auto &id : c) cValues.insert(id.second);
    EXPECT_EQ(cValues, TableIds()) << "include/zrftpsn.h";

    const std::string cpp = Block(Source("include/zrftpsn.hpp"), "enum class SysId", "};");
    ASSERT_FALSE(cpp.empty());
    EXPECT_EQ(EnumValues(cpp, c), TableIds()) << "include/zrftpsn.hpp";

    const std::string python = Block(Source("python/zrftpsn/__init__.py"), "class SysId(IntEnum)", "\nclass ");
    ASSERT_FALSE(python.empty());
    EXPECT_EQ(EnumValues(python, c), TableIds()) << "python/zrftpsn/__init__.py";
}

// "Name: value" pairs of a JavaScript object literal's block.
std::map<std::string, int> JsPairs(const std::string &block) {
    std::map<std::string, int> pairs;
    const std::regex item(R"((\w+): (\d+))");
    for (auto m = std::sregex_iterator(block.begin(), block.end(), item); m != std::sregex_iterator(); ++m) {
        pairs[(*m)[1]] = std::stoi((*m)[2]);
    }
    return pairs;
}

// "Name = value" pairs of the C++ enum, values given as numbers.
std::map<std::string, int> CppPairs(const std::string &block) {
    std::map<std::string, int> pairs;
    const std::regex item(R"(\n\s*(\w+) = (\d+))");
    for (auto m = std::sregex_iterator(block.begin(), block.end(), item); m != std::sregex_iterator(); ++m) {
        pairs[(*m)[1]] = std::stoi((*m)[2]);
    }
    return pairs;
}

// The JavaScript names are the C++ enumerators' own, so that code moves
// between the two without a table of its own.
TEST(HostTable, TheJavaScriptIdsAreTheCppEnumsNamesAndValues) {
    const std::map<std::string, int> cpp = CppPairs(Block(Source("include/zrftpsn.hpp"), "enum class SysId", "};"));
    std::set<int> cppValues;
    for (const auto &pair : cpp) cppValues.insert(pair.second);
    ASSERT_EQ(cppValues, TableIds());
    for (const char *path : {"js/src/api.js", "js/src/index.d.ts"}) {
        const std::string block = Block(Source(path), "const SysId", "}");
        ASSERT_FALSE(block.empty()) << path;
        EXPECT_EQ(JsPairs(block), cpp) << path;
    }
}

// What a row must hold for the handler, the catalogue and identification
// to read it as the others.
TEST(HostTable, RowsAreWhole) {
    for (size_t i = 0; i < SysHostCount(); ++i) {
        const SysHostRow &row = SysHostRows()[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(SysHostOf(row.id), &row);
        const SysHostRow *base = SysHostOf(row.base);
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->base, base->id) << "a variant's base is no variant";
        ASSERT_NE(row.ops, nullptr);
        if (row.id == SYS_AUTO) continue;
        EXPECT_NE(row.ops->parse, nullptr);
        EXPECT_NE(row.ops->names, nullptr);
        EXPECT_NE(row.ops->paths, nullptr);
        EXPECT_NE(row.ops->shape, nullptr);
        EXPECT_NE(row.ops->readLine, nullptr);
    }
}

// Identification tries each form once, and every shape test of the table
// through some id of its order, so a new host cannot be left out of it.
TEST(HostTable, IdentificationOrderTriesEveryShapeOnce) {
    size_t count = 0;
    const SysId *order = SysIdentOrder(&count);
    std::set<int> ids;
    std::set<SysLineShape> tried;
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(order[i]);
        const SysHostRow *row = SysHostOf(order[i]);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(ids.insert(order[i]).second) << "tried twice";
        EXPECT_TRUE(tried.insert(row->ops->shape).second) << "a shape tried under two ids";
    }
    for (size_t i = 0; i < SysHostCount(); ++i) {
        const SysHostRow &row = SysHostRows()[i];
        if (row.ops->shape) {
            EXPECT_EQ(tried.count(row.ops->shape), 1u) << row.id << "'s shape is never tried";
        }
    }
    EXPECT_LE(count, static_cast<size_t>(kSysMostForms)) << "identification has no room for every form";
    EXPECT_EQ(order[count - 1], SYS_OTHER) << "the host the library does not read comes last";
    EXPECT_EQ(SysHostOf(0), nullptr);
    EXPECT_EQ(SysHostOf(2417), nullptr);
    EXPECT_EQ(SysHostOf(403), nullptr);
}

// The C++ listing counts its unread lines as the parse stores entries,
// testing an entry's own line by the row's cheaper entry-line shape: the
// count must come out as the whole shape test of every line gives it.
size_t UnreadByWholeTest(SysId id, const std::string &text) {
    const SysLineCounts lines = SysCountListingLines(id, text.data(), text.size());
    const size_t read = zrftpsn::parse(zrftpsn::SysId(id), text).size() + lines.extras;
    return lines.lines > read ? lines.lines - read : 0;
}

TEST(HostTable, EntryLineShapeCountsUnreadLinesAsTheWholeTest) {
    const std::string nt = "01-15-96  10:30AM                 1234 a\r\n";
    const std::string ls = "-rw-r--r--   1 owner    group        1234 Jan 12 10:00 a\r\n";
    const struct {
        const char *what;
        std::string text;
    } cases[] = {
        {"an MS-DOS file named .. gives an entry and is a heading",
         nt + "01-15-96  10:30AM                 1234 ..\r\nread by no rule\r\n"},
        {"an MS-DOS name ending with a dot", nt + "01-15-96  10:30AM                 1234 b.\r\nnothing\r\n"},
        {"MS-DOS directories . and ..",
         "01-15-96  10:30AM       <DIR>          .\r\n01-15-96  10:30AM       <DIR>          ..\r\n" + nt},
        {"cmd's closing counts", nt + "               1 File(s)          1,234 bytes\r\n  0 Dir(s)  5 bytes free\r\n"},
        {"a Unix total, parent and link to it",
         "total 3\r\n" + ls + "drwxr-xr-x 2 o g 512 Jan 12 10:00 ..\r\nlrwxrwxrwx 1 o g 2 Jan 12 10:00 up -> ..\r\n"},
        {"a CR inside a Unix line", "-rw-r--r-- 1 o g 5 Jan 12 10:00 a\r-rw-r--r-- 1 o g 5 Jan 12 10:00 ..\n" + ls},
        {"Unix lines with inode numbers and blank lines", "\r\n  812 " + ls + "\r\n   \r\n" + ls + "broken\r\n"},
        {"a dls long name, its size line and the parent",
         "bin/                  -  \r\nTIMIT.mostlikely.Z\r\n                  79215  \r\n"
         "../                   -  \r\n" +
             ls + "TIMIT.mostlikely.Z\r\n"},
    };
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto &c : cases) texts.emplace_back(c.what, c.text);
    for (const BundledSample &s : BundledSamples()) texts.emplace_back(s.file, s.text);
    for (size_t i = 0; i < SysHostCount(); ++i) {
        const SysHostRow &row = SysHostRows()[i];
        if (!row.ops->entryShape) continue;
        for (const auto &[what, text] : texts) {
            EXPECT_EQ(zrftpsn::parse(zrftpsn::SysId(row.id), text).unread_lines(), UnreadByWholeTest(row.id, text))
                << what << " as " << row.id;
        }
    }
}

}  // namespace
