/*
 * Tests how TDMMotore reads a spool into its header fields and body in two layouts. The binary one
 * is an unused 32-bit word, a header length, the header, a body length and the body. The text one
 * has the header as its first line. The header is a comma-separated list of Name=value pairs
 * parsed into Utente, DatiUtente, Modulo, NomeLavoro, RighePerPagina and CaratteriPerRiga. Each
 * read replaces the previous spool's header and fills both Body and PristineBody.
 */
#include "../EngineTestSupport.h"
#include "conversion/UDmMotore.h"
#include "core/Exception.h"
#include "support/PeakMemory.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using testsupport::BinarySpool;
using testsupport::Int32;
using testsupport::RecordingLog;
using testsupport::ScratchFolder;
using testsupport::WriteFile;
using Lines = std::vector<std::string>;
using Body = conversion::TBodyLines;

class SpoolReading : public ::testing::Test {
protected:
    ScratchFolder folder;
    RecordingLog log;
    conversion::TDMMotore engine{log, folder.Path()};

    // Both helpers reuse one file name, so the fixture's single engine reads several spools in
    // turn.
    void ReadBinary(const std::string& bytes) {
        WriteFile(folder / "job.spool", bytes);
        engine.ReadBinarySpool(folder / "job.spool");
    }
    void ReadText(const std::string& bytes) {
        WriteFile(folder / "job.txt", bytes);
        engine.ReadTextSpool(folder / "job.txt");
    }
    // These are the values a spool with no usable header leaves: no header lines, no user, 70 rows
    // per page and 0 characters per line.
    void ExpectEmptyHeader() {
        EXPECT_TRUE(engine.Header.empty());
        EXPECT_EQ(engine.Utente, "");
        EXPECT_EQ(engine.RighePerPagina, 70);
        EXPECT_EQ(engine.CaratteriPerRiga, 0);
    }
};

// Keys match regardless of case, and the first occurrence wins, so "utente=a,UTENTE=b" gives "a".
// Quotes around a whole pair are removed and the value is trimmed. With Utente="a b" the value
// stops at the space and keeps its quote. A non-number or an out-of-range RighePerPagina leaves
// 70, while a negative CaratteriPerRiga is kept as given.
TEST_F(SpoolReading, HeaderValues) {
    struct Case {
        std::string header;
        std::string utente, datiUtente, modulo, nomeLavoro;
        int righe, caratteri;
    } cases[] = {
        {"Utente=rossi,DatiUtente=x,Modulo=F1,NomeLavoro=J,RighePerPagina=66,CaratteriPerRiga=132", "rossi",
         "x", "F1", "J", 66, 132},
        {"Utente=rossi,RighePerPagina=x", "rossi", "", "", "", 70, 0},
        {"utente=a,UTENTE=b,righeperpagina=12", "a", "", "", "", 12, 0},
        {"\"DatiUtente=  Fatture marzo \",\"RighePerPagina= 40 \"", "", "Fatture marzo", "", "", 40, 0},
        {"Utente=\"a b\"", "\"a", "", "", "", 70, 0},
        {"RighePerPagina=99999999999,CaratteriPerRiga=-3", "", "", "", "", 70, -3},
    };
    for (const auto& c : cases) {
        // The first CRLF ends the header; one body line follows.
        ReadText(c.header + "\r\nbody\r\n");
        EXPECT_EQ(engine.Utente, c.utente) << c.header;
        EXPECT_EQ(engine.DatiUtente, c.datiUtente) << c.header;
        EXPECT_EQ(engine.Modulo, c.modulo) << c.header;
        EXPECT_EQ(engine.NomeLavoro, c.nomeLavoro) << c.header;
        EXPECT_EQ(engine.RighePerPagina, c.righe) << c.header;
        EXPECT_EQ(engine.CaratteriPerRiga, c.caratteri) << c.header;
    }
}

// Header lines are the comma-separated pairs. The body is cut like FromText: CR, LF and CRLF each
// end a line, and form feeds stay in place.
TEST_F(SpoolReading, BinaryLayout) {
    ReadBinary(BinarySpool("Utente=rossi,RighePerPagina=60", "uno\r\ndue\rtre\nquattro\f\r\n\fcinque"));
    EXPECT_EQ(engine.Header, (Lines{"Utente=rossi", "RighePerPagina=60"}));
    EXPECT_EQ(engine.RighePerPagina, 60);
    EXPECT_EQ(engine.Body, (Body{"uno", "due", "tre", "quattro\f", "\fcinque"}));
    EXPECT_EQ(engine.PristineBody, engine.Body);
}

TEST_F(SpoolReading, BinaryLengthsAreBoundedByTheFile) {
    // Header length beyond the end: the rest of the file is the header.
    ReadBinary(Int32(0) + Int32(1000) + "Utente=rossi");
    EXPECT_EQ(engine.Utente, "rossi");
    EXPECT_TRUE(engine.Body.empty());

    // Body length beyond the end: the bytes that remain.
    ReadBinary(Int32(0) + Int32(8) + "Utente=a" + Int32(0x7FFFFFFF) + "riga");
    // Only the four bytes left are taken, not 0x7FFFFFFF.
    EXPECT_EQ(engine.Body, Body{"riga"});

    // Length fields cut off or negative count as 0.
    ReadBinary(Int32(0) + Int32(8) + "Utente=a" + std::string("\x05\x00", 2));
    // Two bytes cannot hold a body length, so the body is empty while the header is still read.
    EXPECT_EQ(engine.Utente, "a");
    EXPECT_TRUE(engine.Body.empty());
    // A header length of -5 counts as 0, so the next word, 4, is read as the body length.
    ReadBinary(Int32(0) + Int32(-5) + Int32(4) + "body");
    ExpectEmptyHeader();
    EXPECT_EQ(engine.Body, Body{"body"});

    // An empty file or one shorter than the unused word.
    for (const std::string& bytes : {std::string(), std::string("\x01\x02", 2), Int32(0)}) {
        ReadBinary(bytes);
        ExpectEmptyHeader();
        EXPECT_TRUE(engine.Body.empty());
    }
}

// A NUL in the binary header drops ",Modulo=x". A NUL in either layout's body ends it mid-line, so
// "d\0ue" gives "d".
TEST_F(SpoolReading, NulEndsHeaderAndBody) {
    ReadBinary(
        BinarySpool(std::string("Utente=a\0,Modulo=x", 18), std::string("uno\r\ndue\0tre\r\nquattro", 21)));
    EXPECT_EQ(engine.Header, Lines{"Utente=a"});
    EXPECT_EQ(engine.Body, (Body{"uno", "due"}));

    ReadText(std::string("Utente=b\r\nuno\r\nd\0ue\r\ntre", 24));
    EXPECT_EQ(engine.Utente, "b");
    EXPECT_EQ(engine.Body, (Body{"uno", "d"}));
}

// "\r\n\r\n" at the end gives one empty last line, because the final break adds none. A header
// with no break means no body, and an empty file resets every field.
TEST_F(SpoolReading, TextLayout) {
    ReadText("Utente=rossi\r\nuno\rdue\ntre\r\n\r\n");
    EXPECT_EQ(engine.Utente, "rossi");
    EXPECT_EQ(engine.Body, (Body{"uno", "due", "tre", ""}));
    EXPECT_EQ(engine.PristineBody, engine.Body);

    ReadText("Utente=solo");
    EXPECT_EQ(engine.Utente, "solo");
    EXPECT_TRUE(engine.Body.empty());

    ReadText("");
    ExpectEmptyHeader();
    EXPECT_TRUE(engine.Body.empty());
    EXPECT_TRUE(engine.PristineBody.empty());
}

// A missing file, a symbolic link to a readable file, and a directory each raise core::ReadError.
TEST_F(SpoolReading, UnreadableFilesFailWithTheReason) {
    EXPECT_THROW(engine.ReadTextSpool(folder / "missing.txt"), core::ReadError);
    WriteFile(folder / "real.txt", "Utente=x\r\n");
    ASSERT_EQ(::symlink((folder / "real.txt").c_str(), (folder / "link.txt").c_str()), 0);
    EXPECT_THROW(engine.ReadTextSpool(folder / "link.txt"), core::ReadError);
    EXPECT_THROW(engine.ReadBinarySpool(folder.Path()), core::ReadError);
}

} // namespace

// The body as read and the body being converted share the file's bytes: a
// spool of empty lines costs about its size, not a string per line twice.
TEST_F(SpoolReading, ASpoolOfEmptyLinesTakesAboutItsOwnSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps memory of its own";
#endif
    // 10 MiB of line breaks, read once as CRLF in the text layout and once as LF in the binary
    // layout.
    constexpr std::size_t size = 10 * 1024 * 1024;
    for (const std::string lineBreak : {"\r\n", "\n"}) {
        std::string text = "Utente=rossi\r\n";
        while (text.size() < size)
            text += lineBreak;
        const bool binary = lineBreak == "\n";
        const std::string file = folder / (binary ? "empty.spool" : "empty.txt");
        // substr(14) drops "Utente=rossi\r\n", so the binary body holds only breaks.
        WriteFile(file, binary ? BinarySpool("Utente=rossi", text.substr(14)) : text);
        // Each break ends one empty line: for CRLF, the (size - 14) / 2 breaks give that many
        // lines.
        const std::size_t lines = (text.size() - 14) / lineBreak.size();
        // The source text and the previous pass's bodies are freed before measuring, so the peak
        // counts only this read.
        text.clear();
        text.shrink_to_fit();
        engine.Body.clear();
        engine.PristineBody.clear();

        testsupport::PeakMemory peak;
        if (binary)
            engine.ReadBinarySpool(file);
        else
            engine.ReadTextSpool(file);
        ASSERT_EQ(engine.Body.size(), lines);
        EXPECT_EQ(engine.Body.Line(lines - 1), "");
        EXPECT_EQ(engine.PristineBody.size(), lines);
        // The bound of three times the file plus 4 MiB is checked only where peak memory can be
        // measured.
        if (peak.Available())
            EXPECT_LT(peak.Bytes(), static_cast<long long>(3 * size + 4 * 1024 * 1024))
                << "line break " << lineBreak.size();
        EXPECT_EQ(engine.Utente, "rossi");
    }
}
