// MVS hosts: the data-set, member and Interlink listing forms, chosen by
// system and listed directory, and the data-set name rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"
#include "zrftpsn.h"

namespace {

struct Want {
    unsigned type;
    std::string name;
};

void ExpectNames(const std::vector<Entry> &got, const std::vector<Want> &want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].name, want[i].name) << "entry " << i;
        EXPECT_EQ(got[i].type, want[i].type) << "entry " << i << " " << got[i];
        EXPECT_EQ(got[i].size64, 0u);
        EXPECT_EQ(got[i].date, "");
    }
}

const unsigned kDir = SYS_TYPE_DIR;
const unsigned kFile = SYS_TYPE_FILE;

TEST(MvsListing, WholeSampleListings) {
    std::vector<Entry> dataSets = ParseListing(SYS_MVS_IBM, ReadSample("mvs_datasets.txt"), false, "USER.");
    ExpectNames(dataSets, {{kDir, "USER.SOURCE"},
                           {kFile, "USER.NOTES"},
                           {kDir, "USER.LOAD"},
                           {kFile, "USER.OLD"},
                           {kFile, "USER.JCL"}});
    EXPECT_EQ(dataSets[3].line, "Migrated                                                USER.OLD");

    ExpectNames(ParseListing(SYS_MVS_IBM, ReadSample("mvs_members.txt"), false, "USER.SOURCE"),
                {{kFile, "PROG1"}, {kFile, "PROG2"}, {kFile, "README"}});

    ExpectNames(ParseListing(SYS_MVS_INTERLINK, ReadSample("mvs_interlink.txt"), false, "USER."),
                {{kDir, "SOURCE"}, {kFile, "NOTES"}, {kDir, "LOAD"}, {kFile, "OLD"}});
}

TEST(MvsListing, FormIsChosenBySystemAndListedDirectory) {
    const std::string text =
        "WORK01  PO  USER.SOURCE\r\n"
        "USER.NOTES  WORK02  PS\r\n";
    struct Case {
        SysId id;
        const char *dirPath;
        std::vector<Want> want;
    };
    const Case cases[] = {
        {SYS_MVS_IBM, "USER.", {{kDir, "USER.SOURCE"}}},                   // data sets
        {SYS_MVS_IBM, "USER.SOURCE", {{kFile, "WORK01"}, {kFile, "USER.NOTES"}}},  // members
        {SYS_MVS_IBM, "", {{kFile, "WORK01"}, {kFile, "USER.NOTES"}}},
        {SYS_MVS_INTERLINK, "USER.SOURCE", {{kDir, "WORK01"}}},  // PO after the first word
        {SYS_MVS_INTERLINK, "", {{kDir, "WORK01"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.dirPath);
        ExpectNames(ParseListing(c.id, text, false, c.dirPath), c.want);
    }
}

TEST(MvsListing, DataSetLines) {
    struct Case {
        const char *label;
        std::string text;
        std::vector<Want> want;
    };
    const std::string first = "WORK01  PO  USER.A\r\n";  // code column 8, name column 12
    const Case cases[] = {
        {"empty_text", "", {}},
        {"heading_has_no_code", "Volume Dsorg Dsname\r\n", {}},
        {"migrated_in_lower_case", "migrated    USER.OLD\r\n", {{kFile, "USER.OLD"}}},
        {"migrated_ending_with_space_has_empty_name", "MIGRATED \r\n", {{kFile, ""}}},
        {"other_line_ending_with_space", "WORK01  PO  USER.A \r\n", {}},
        {"codes_without_a_type", "WORK01  DA  USER.D\r\nWORK01  VS  USER.V\r\nWORK01  IS  USER.I\r\n", {}},
        {"code_b", "WORK01  B   USER.B\r\n", {{kDir, "USER.B"}}},
        {"code_a", "WORK01  A   USER.A\r\n", {{kFile, "USER.A"}}},
        {"star_is_no_code_here", "WORK01  *   USER.S\r\n", {}},
        {"name_without_code_column", "USER\r\n", {}},
        // Later lines are read at the first entry's columns: the name stops
        // at its first space and is not searched for.
        {"later_name_stops_at_space", first + "WORK02  PS  USER.B  extra\r\n", {{kDir, "USER.A"}, {kFile, "USER.B"}}},
        {"later_name_not_searched", first + "WORK02  PS   USER.C\r\n", {{kDir, "USER.A"}}},
        {"later_code_at_first_code_column", first + "WORK02   PS USER.C\r\n", {{kDir, "USER.A"}}},
        {"later_migrated_without_name", first + "Migrated\r\n", {{kDir, "USER.A"}, {kFile, ""}}},
        {"later_code_po_e_reads_as_po", first + "WORK02  PO-EUSER.E\r\n", {{kDir, "USER.A"}, {kDir, "USER.E"}}},
        {"later_short_line", first + "WORK02\r\n", {{kDir, "USER.A"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ExpectNames(ParseListing(SYS_MVS_IBM, c.text, false, "USER."), c.want);
    }
}

TEST(MvsListing, MemberLines) {
    struct Case {
        const char *label;
        std::string text;
        std::vector<Want> want;
    };
    const Case cases[] = {
        {"heading_with_leading_space", " Name     VV.MM\r\nPROG1  01.02\r\n", {{kFile, "PROG1"}}},
        {"heading_from_column_0", "Name     VV.MM\r\nPROG1  01.02\r\n", {{kFile, "Name"}, {kFile, "PROG1"}}},
        {"later_line_with_leading_space", "PROG1\r\n  PROG2\r\nPROG3\r\n", {{kFile, "PROG1"}, {kFile, "PROG3"}}},
        {"blank_lines", "\r\n\r\n", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ExpectNames(ParseListing(SYS_MVS_IBM, c.text, false, "USER.SOURCE"), c.want);
    }
}

TEST(MvsListing, InterlinkLines) {
    struct Case {
        const char *label;
        const char *dirPath;
        std::string text;
        std::vector<Want> want;
    };
    const Case cases[] = {
        {"whole_names_without_a_prefix", "", "USER.A  WORK01  PO\r\nUSER.B  WORK01  PS\r\n",
         {{kDir, "USER.A"}, {kFile, "USER.B"}}},
        {"prefix_is_skipped_not_compared", "USER.", "OTHER.A  WORK01  PO\r\n", {{kDir, ".A"}}},
        {"word_2_of_5_characters_is_the_code", "", "USER.A  VOL01  PO\r\nUSER.A  PSVOL\r\n", {{kFile, "USER.A"}}},
        {"word_2_of_7_characters_is_the_code", "", "USER.A  POVOL01  PS\r\n", {{kDir, "USER.A"}}},
        {"word_2_is_the_code", "", "USER.A  PO\r\n", {{kDir, "USER.A"}}},
        {"star_code_is_a_file", "", "USER.A  WORK01  *\r\n", {{kFile, "USER.A"}}},
        {"volume_without_code", "", "USER.A  WORK01\r\nUSER.A  WORK01  \r\n", {}},
        {"leading_space_empty_first_word", "", "  WORK01  PO\r\n", {{kDir, ""}}},
        {"later_code_at_first_code_column", "", "USER.A  WORK01  PO\r\nUSER.B  WORK1  PS\r\nUSER.C  WORK01\r\n",
         {{kDir, "USER.A"}}},
        // A first word no longer than the prefix leaves no name, and the
        // name is never taken from the volume column.
        {"first_word_no_longer_than_prefix", "USER.", "USER.  WORK01  PO\r\nAB WORK01      PS\r\n",
         {{kDir, ""}, {kFile, ""}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ExpectNames(ParseListing(SYS_MVS_INTERLINK, c.text, false, c.dirPath), c.want);
    }
}

TEST(MvsListing, NameLongerThan255IsStoredWhole) {
    std::string longName = "USER." + std::string(300, 'N');
    std::vector<Entry> got = ParseListing(SYS_MVS_IBM, "WORK01  PS  " + longName, false, "USER.");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].fullName, longName);
    EXPECT_EQ(got[0].name.size(), 255u);
}

TEST(MvsNames, CatTailAlwaysWritesADot) {
    struct Case {
        const char *path;
        const char *name;
        const char *expected;
    };
    const Case cases[] = {
        {"USER.SOURCE", "CNTL", "USER.SOURCE.CNTL"},
        {"USER.", "X", "USER..X"},
        {"", "X", ".X"},
    };
    for (const Case &c : cases) {
        PathResult r = CatTail(SYS_MVS_IBM, c.path, c.name);
        EXPECT_EQ(r.out, c.expected) << c.path;
        EXPECT_EQ(r.result, static_cast<int>(std::string(c.expected).size())) << c.path;
    }
}

TEST(MvsNames, CutTailTakesTheLastQualifier) {
    struct Case {
        const char *path;
        const char *expected;
    };
    const Case cases[] = {{"USER.SOURCE.CNTL", "CNTL"}, {"USER", "USER"}, {"USER.", ""}, {".X", "X"}, {"", ""}};
    for (const Case &c : cases) {
        PathResult r = CutTail(SYS_MVS_INTERLINK, c.path);
        EXPECT_EQ(r.out, c.expected) << c.path;
        EXPECT_EQ(r.result, static_cast<int>(std::string(c.expected).size())) << c.path;
    }
}

TEST(MvsNames, TestsAndCopies) {
    for (SysId id : {SYS_MVS_IBM, SYS_MVS_INTERLINK}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(ZRSYSIsWild(id, "USER.*"), '*');
        EXPECT_EQ(ZRSYSIsWild(id, "*"), '*');
        EXPECT_EQ(ZRSYSIsWild(id, "USER.A?%"), 0);
        for (const char *text : {"", "/", "USER"}) EXPECT_EQ(ZRSYSIsRoot(id, text), 0) << text;
        EXPECT_EQ(ZRSYSIsCase(id), 0);
        EXPECT_EQ(ZRSYSIsDirUp(id, ".."), 1);
        EXPECT_EQ(ZRSYSIsDirUp(id, "."), 0);
        std::string longPath = "USER" + std::string(400, 'Q');
        EXPECT_EQ(ClipName(id, longPath).out, longPath);
        EXPECT_EQ(DirName(id, "USER.SOURCE").out, "USER.SOURCE");
        std::vector<Entry> names = ParseListing(id, "USER.A\r\nUSER.B  WORK01  PO\r\n", true, "USER.");
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[1].name, "USER.B  WORK01  PO");
    }
}

}  // namespace
