// MVS hosts: the data-set, member and Interlink listing forms, chosen by
// system and listed directory, and the data-set name rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"
#include "zrftpsn.h"

namespace {

const unsigned kDir = SYS_TYPE_DIR;
const unsigned kFile = SYS_TYPE_FILE;

TEST(MvsListing, WholeSampleListings) {
    std::vector<Entry> dataSets = ParseListing(SYS_MVS_IBM, ReadSample("mvs_datasets.txt"), false, "USER.");
    // clang-format off
    ExpectEntries(dataSets, {{"USER.SOURCE", kDir},
                             {"USER.NOTES", kFile},
                             {"USER.LOAD", kDir},
                             {"USER.OLD", kFile},
                             {"USER.JCL", kFile}});
    // clang-format on
    EXPECT_EQ(dataSets[3].line, "Migrated                                                USER.OLD");

    ExpectEntries(ParseListing(SYS_MVS_IBM, ReadSample("mvs_members.txt"), false, "USER.SOURCE"),
                  {{"PROG1", kFile}, {"PROG2", kFile}, {"README", kFile}});

    ExpectEntries(ParseListing(SYS_MVS_INTERLINK, ReadSample("mvs_interlink.txt"), false, "USER."),
                  {{"SOURCE", kDir}, {"NOTES", kFile}, {"LOAD", kDir}, {"OLD", kFile}});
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
    // clang-format off
    const Case cases[] = {
        {SYS_MVS_IBM, "USER.", {{"USER.SOURCE", kDir}}},                   // data sets
        {SYS_MVS_IBM, "USER.SOURCE", {{"WORK01", kFile}, {"USER.NOTES", kFile}}},  // members
        {SYS_MVS_IBM, "", {{"WORK01", kFile}, {"USER.NOTES", kFile}}},
        {SYS_MVS_INTERLINK, "USER.SOURCE", {{"WORK01", kDir}}},  // PO after the first word
        {SYS_MVS_INTERLINK, "", {{"WORK01", kDir}}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.dirPath);
        ExpectEntries(ParseListing(c.id, text, false, c.dirPath), c.want);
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
        {"migrated_in_lower_case", "migrated    USER.OLD\r\n", {{"USER.OLD", kFile}}},
        {"migrated_ending_with_space_has_empty_name", "MIGRATED \r\n", {{"", kFile}}},
        {"other_line_ending_with_space", "WORK01  PO  USER.A \r\n", {}},
        {"codes_without_a_type", "WORK01  DA  USER.D\r\nWORK01  VS  USER.V\r\nWORK01  IS  USER.I\r\n", {}},
        {"code_b", "WORK01  B   USER.B\r\n", {{"USER.B", kDir}}},
        {"code_a", "WORK01  A   USER.A\r\n", {{"USER.A", kFile}}},
        {"star_is_no_code_here", "WORK01  *   USER.S\r\n", {}},
        {"name_without_code_column", "USER\r\n", {}},
        // Later lines are read at the first entry's columns: the name stops
        // at its first space and is not searched for.
        {"later_name_stops_at_space", first + "WORK02  PS  USER.B  extra\r\n", {{"USER.A", kDir}, {"USER.B", kFile}}},
        {"later_name_not_searched", first + "WORK02  PS   USER.C\r\n", {{"USER.A", kDir}}},
        // No code at the code column: the word before the name is read, as
        // for a PDSE; this line was once dropped.
        {"later_code_before_the_name", first + "WORK02   PS USER.C\r\n", {{"USER.A", kDir}, {"USER.C", kFile}}},
        {"later_migrated_without_name", first + "Migrated\r\n", {{"USER.A", kDir}, {"", kFile}}},
        {"later_code_po_e_reads_as_po", first + "WORK02  PO-EUSER.E\r\n", {{"USER.A", kDir}, {"USER.E", kDir}}},
        {"later_short_line", first + "WORK02\r\n", {{"USER.A", kDir}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ExpectEntries(ParseListing(SYS_MVS_IBM, c.text, false, "USER."), c.want);
    }
}

// A PDSE library's code PO-E ends one space before its name, so the code
// column four before the name lands on its 'O': every PDSE was once
// dropped. The word before the name is read where no code stands there.
TEST(MvsListing, PdseLibraries) {
    struct Case {
        const char *label;
        std::string text;
        std::vector<Want> want;
    };
    const std::string heading = "Volume Unit    Referred Ext Used Recfm Lrecl BlkSz Dsorg Dsname\r\n";
    const std::string pdse = "WORK02 3390   2003/07/23  1    9  U        0  6447  PO-E 81-MVS.DIR\r\n";
    const std::string po = "WORK01 3390   2003/07/23  1   15  FB      80  6160  PO  USER.SOURCE\r\n";
    const std::string ps = "WORK01 3390   2003/07/23  1    2  VB     255 27998  PS  USER.NOTES\r\n";
    // clang-format off
    const Case cases[] = {
        {"first_entry_after_the_heading", heading + pdse, {{"81-MVS.DIR", kDir}}},
        {"first_entry_then_two_letter_codes", pdse + po + ps,
         {{"81-MVS.DIR", kDir}, {"USER.SOURCE", kDir}, {"USER.NOTES", kFile}}},
        {"later_line", po + pdse + ps, {{"USER.SOURCE", kDir}, {"81-MVS.DIR", kDir}, {"USER.NOTES", kFile}}},
        {"several_spaces_before_the_name", "WORK02  PO-E   USER.E\r\n", {{"USER.E", kDir}}},
        {"word_without_a_code", "WORK02  VS-E USER.V\r\nWORK02  XPO USER.X\r\n", {}},
        // Only a whole code before the name counts: these words once gave
        // entries because their first letters read as B, A or PO.
        {"heading_word_beginning_with_b_is_no_code",
         "Owner   Last modified    Attributes Sector Bytecount Name\r\n", {}},
        {"words_beginning_with_a_or_po_are_no_code", "Sam      Admin    4\r\nUSER.A  POVOL01  PS\r\n", {}},
        {"first_line_with_a_short_code_away_from_the_code_column",
         "WORK02   PS USER.C\r\n       12K      A          0\r\n", {}},
        {"later_word_at_the_code_column_beginning_with_b_is_no_code",
         po + "WORK02 3390   2003/07/23  1    9  U        0  6447  BLK0 USER.X\r\n", {{"USER.SOURCE", kDir}}},
        {"later_line_with_two_spaces_before_the_name",
         po + "WORK02 3390   2003/07/23  1    9  U        0  6447  PO-E  USER.X\r\n", {{"USER.SOURCE", kDir}, {"USER.X", kDir}}},
        // No code at the code column, and the name column falls inside a
        // word: the attribute words stand whole, so the line is read by
        // them. It once gave nothing.
        {"later_po_e_a_column_late_read_by_its_words",
         po + "WORK02 3390   2003/07/23  1    9  U        0  6447   PO-E USER.LIBRARY\r\n",
         {{"USER.SOURCE", kDir}, {"USER.LIBRARY", kDir}}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ExpectEntries(ParseListing(SYS_MVS_IBM, c.text, false, "USER."), c.want);
    }
}

// Every entry the parser reads from text, listing dirPath, is a line the
// shape test takes for an entry.
void ExpectShapeTakesEveryEntryOf(SysId id, const std::string &text, const std::string &dirPath) {
    for (const Entry &e : ParseListing(id, text, false, dirPath)) {
        EXPECT_EQ(ShapeOf(id, e.line), "entry")
            << dirPath << ": the parser reads \"" << e.line << "\" as " << e.fullName;
    }
}

// z/OS pads the organisation column to the width of its title, so the name
// stands six columns after a two-letter code and two after PO-E: the code
// column four before the name once fell in the spaces, and a first line
// with PS gave no entry. Lines whose attribute words stand whole are read
// by their words; each is a line the shape test takes.
TEST(MvsListing, PaddedOrganisationColumn) {
    struct Case {
        const char *label;
        std::string text;
        std::vector<Want> want;
    };
    const std::string heading = "Volume Unit    Referred Ext Used Recfm Lrecl BlkSz Dsorg Dsname\r\n";
    const std::string ps = "SAVE00 3390   2004/06/23  1    1  FB     128  6144  PS    INCOMING.RPTBM023.D061704\r\n";
    const std::string po = "SAVE01 3390   2004/06/23  1    1  FB     128  6144  PO    INCOMING.RPTBM024.D061704\r\n";
    const std::string pdse = "FPFS01 3390   2004/06/23  1    1  FB     128  6144  PO-E  INCOMING.RPTBM025.D061704\r\n";
    const std::string never = "GOOD07 3390   **NONE**    1    1  FB      80  6160  PS    BCCNTL.DDW001\r\n";
    const std::string tape = "T00123 TAPE   2003/05/21  1    1  FB      80  3120  PS    USER.TAPE.DATA\r\n";
    const std::string migrated = "Migrated                                                  USER.OLD\r\n";
    // clang-format off
    const Case cases[] = {
        {"first_line_with_ps", heading + ps + po + pdse,
         {{"INCOMING.RPTBM023.D061704", kFile}, {"INCOMING.RPTBM024.D061704", kDir},
          {"INCOMING.RPTBM025.D061704", kDir}}},
        {"first_line_with_po_e", pdse + ps, {{"INCOMING.RPTBM025.D061704", kDir}, {"INCOMING.RPTBM023.D061704", kFile}}},
        {"never_referred_and_on_tape", never + tape, {{"BCCNTL.DDW001", kFile}, {"USER.TAPE.DATA", kFile}}},
        {"single_letter_codes",
         "WORK01 3390   2004/06/23  1    1  FB     128  6144  A     USER.ALIAS\r\n"
         "WORK01 3390   2004/06/23  1    1  FB     128  6144  B     USER.BASE\r\n",
         {{"USER.ALIAS", kFile}, {"USER.BASE", kDir}}},
        {"migrated_at_the_name_column", ps + migrated, {{"INCOMING.RPTBM023.D061704", kFile}, {"USER.OLD", kFile}}},
        // An organisation that gives no type gives no entry, as before.
        {"vsam_and_unknown_organisations",
         "VSM123 3390   **NONE**    1   45  ?        0     0 NONE NEW.VLOG.G0120V00\r\n"
         "VSM007 3390                                        VSAM MOON.DDIR.D\r\n"
         "ARCIVE Not Direct Access Device                         VLOG.G0001V00\r\n" + ps,
         {{"INCOMING.RPTBM023.D061704", kFile}}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ExpectEntries(ParseListing(SYS_MVS_IBM, c.text, false, "USER."), c.want);
        ExpectShapeTakesEveryEntryOf(SYS_MVS_IBM, c.text, "USER.");
    }
}

// The lines of data sets a listing names without an entry are its own, not
// another host's: a listing of them with a few entries is known as MVS.
TEST(MvsShape, LinesWithoutAnEntryAreTheHostsExtras) {
    for (const char *line : {"VSM123 3390   **NONE**    1   45  ?        0     0 NONE NEW.VLOG.G0120V00",
                             "VSM007 3390                                        VSAM MOON.DDIR.D",
                             "                                                       VSAM MOON.DDIR",
                             "                                                       GDG  NEW.VLOG",
                             "ARCIVE Not Direct Access Device                         VLOG.G0001V00",
                             "WORK03 3390   1995/02/14  1    1  F      128  6144  DA  USER.RANDOM",
                             "Volume Unit    Referred Ext Used Recfm Lrecl BlkSz Dsorg Dsname"}) {
        EXPECT_EQ(ShapeOf(SYS_MVS_IBM, line), "extra") << line;
    }
    EXPECT_EQ(ShapeOf(SYS_MVS_IBM, "WORK01 3390   1995/13/12  1   15  FB      80 27920  PO  USER.SOURCE"), "no");
    EXPECT_EQ(ShapeOf(SYS_MVS_IBM, "-rw-r--r--   1 USER1    SYS1         120 Mar  3 10:25 notes"), "no");
}

TEST(MvsShape, TakesEveryLineTheParserReads) {
    ExpectShapeTakesEveryEntryOf(SYS_MVS_IBM, ReadSample("mvs_datasets.txt"), "USER.");
    ExpectShapeTakesEveryEntryOf(SYS_MVS_IBM, ReadSample("mvs_members.txt"), "USER.SOURCE");
    ExpectShapeTakesEveryEntryOf(SYS_MVS_INTERLINK, ReadSample("mvs_interlink.txt"), "");
    ExpectShapeTakesEveryEntryOf(SYS_MVS_IBM,
                                 "WORK02 3390   2003/07/23  1    9  U        0  6447  PO-E 81-MVS.DIR\r\n"
                                 "WORK01 3390   2003/07/23  1   15  FB      80  6160  PO  USER.SOURCE\r\n"
                                 "PSMLC1 3390   2005/04/04  1    1  VB   27994 27998  PS    file3.I\r\n",
                                 "USER.");
}

// A z/OS UNIX directory listed on a server whose SYST said MVS comes as ls
// lines: Unix reads them, "total" gives no entry, and no line is read as a
// member named by its permissions.
TEST(MvsListing, ZosUnixDirectoriesReadAsUnix) {
    const std::string text =
        "total 24\r\n"
        "drwxr-xr-x   2 USER1    SYS1        8192 Mar  3 10:25 bin\r\n"
        "-rw-r--r--   1 USER1    SYS1         120 Mar  3 10:25 notes.txt\r\n";
    for (const char *dir : {"/u/user1", "USER.", ""}) {
        ExpectEntries(ParseListing(SYS_MVS_IBM, text, false, dir),
                      {{"bin", kDir, 8192, "Mar  3 10:25"}, {"notes.txt", kFile, 120, "Mar  3 10:25"}}, dir);
    }
}

TEST(MvsListing, MemberLines) {
    struct Case {
        const char *label;
        std::string text;
        std::vector<Want> want;
    };
    const Case cases[] = {
        {"heading_with_leading_space", " Name     VV.MM\r\nPROG1  01.02\r\n", {{"PROG1", kFile}}},
        {"heading_from_column_0", "Name     VV.MM\r\nPROG1  01.02\r\n", {{"Name", kFile}, {"PROG1", kFile}}},
        {"later_line_with_leading_space", "PROG1\r\n  PROG2\r\nPROG3\r\n", {{"PROG1", kFile}, {"PROG3", kFile}}},
        {"blank_lines", "\r\n\r\n", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ExpectEntries(ParseListing(SYS_MVS_IBM, c.text, false, "USER.SOURCE"), c.want);
    }
}

TEST(MvsListing, InterlinkLines) {
    struct Case {
        const char *label;
        const char *dirPath;
        std::string text;
        std::vector<Want> want;
    };
    // clang-format off
    const Case cases[] = {
        {"whole_names_without_a_prefix", "", "USER.A  WORK01  PO\r\nUSER.B  WORK01  PS\r\n",
         {{"USER.A", kDir}, {"USER.B", kFile}}},
        {"prefix_is_skipped_not_compared", "USER.", "OTHER.A  WORK01  PO\r\n", {{".A", kDir}}},
        {"word_2_of_5_characters_is_the_code", "", "USER.A  VOL01  PO\r\nUSER.A  PSVOL\r\n", {{"USER.A", kFile}}},
        {"word_2_of_7_characters_is_the_code", "", "USER.A  POVOL01  PS\r\n", {{"USER.A", kDir}}},
        {"word_2_is_the_code", "", "USER.A  PO\r\n", {{"USER.A", kDir}}},
        {"star_code_is_a_file", "", "USER.A  WORK01  *\r\n", {{"USER.A", kFile}}},
        {"volume_without_code", "", "USER.A  WORK01\r\nUSER.A  WORK01  \r\n", {}},
        {"leading_space_empty_first_word", "", "  WORK01  PO\r\n", {{"", kDir}}},
        {"later_code_at_first_code_column", "", "USER.A  WORK01  PO\r\nUSER.B  WORK1  PS\r\nUSER.C  WORK01\r\n",
         {{"USER.A", kDir}}},
        // A first word no longer than the prefix leaves no name, and the
        // name is never taken from the volume column.
        {"first_word_no_longer_than_prefix", "USER.", "USER.  WORK01  PO\r\nAB WORK01      PS\r\n",
         {{"", kDir}, {"", kFile}}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ExpectEntries(ParseListing(SYS_MVS_INTERLINK, c.text, false, c.dirPath), c.want);
    }
}

TEST(MvsListing, NameLongerThan255IsStoredWhole) {
    std::string longName = "USER." + std::string(300, 'N');
    ExpectEntries(ParseListing(SYS_MVS_IBM, "WORK01  PS  " + longName, false, "USER."), {{longName, kFile}});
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
