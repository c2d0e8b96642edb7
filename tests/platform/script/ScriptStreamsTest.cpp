// The class library's streams as scripts use them: reading, writing and
// seeking in memory, the buffers a script hands over, copies between
// streams, the bound on a stream's size, and file streams on a mapped drive.
#include "ClassesTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace scripttest;

// One variable section serves every case, each case being only statements.
const char* const Declarations =
    "var M, M2: TMemoryStream; SS: TStringStream; F: TFileStream; S: TStringList; Buf: string;\n"
    " X, Y: Integer; D: Double; A, B: array[0..3] of Byte; I: Integer;";

// Reads the whole file in binary, so carriage returns and zero bytes come back exactly as stored.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Read answers the bytes it got and sets Buf to them: from 3 bytes, reads of 2, 10 and 10 give
// 'ab', 'c', then 0 and ''. From the end of 6 bytes, -2 lands on 4 and -1 from there on 3; after
// reading 2, -7 from 5 would reach -2, which the error names. A position may lie far past the
// size: at 3000000000 a read gets 0, -2999999999 from there is 1, 4000000000 from the end of 2
// bytes is 4000000002, and only the write there, which must grow the stream, is refused; so is
// INT64_MAX from the end.
TEST(ScriptStreams, ReadWriteAndSeekInMemory) {
    // A write at 3 on an empty stream makes 4 bytes with zeros before the 'z'. Cutting the size
    // from 4 to 2 pulls the position back to 2; growing to 5 leaves it there. Writing 'ab' with a
    // count of 5 stores 2. 258 is $0102, stored lowest byte first as 2, 1, 0, 0. Read(B, 9) at
    // position 1 gets the 3 bytes left, 'B', 'C', 'D', into B[0..2], leaving B[3] at 0.
    const std::vector<TCase> cases = {
        {"write, then read from the start",
         "M := TMemoryStream.Create; Log(M.Write('abc', 3)); Log(M.Size); Log(M.Position); "
         "Log(M.Seek(0, soFromBeginning)); Log(M.Read(Buf, 2)); Log(Buf); Log(M.Read(Buf, 10)); Log(Buf); "
         "Log(M.Read(Buf, 10)); Log(Buf = '')",
         "3|3|3|0|2|ab|1|c|0|True"},
        {"seek from the current place and from the end",
         "M := TMemoryStream.Create; M.WriteBuffer('abcdef', 6); Log(M.Seek(-2, soFromEnd)); "
         "Log(M.Seek(-1, soFromCurrent)); M.ReadBuffer(Buf, 2); Log(Buf); Log(M.Seek(-7, soFromCurrent))",
         "4|3|de|EStreamError: Invalid stream position (-2)"},
        {"a write past the end fills the gap with zero bytes",
         "M := TMemoryStream.Create; M.Position := 3; M.Write('z', 1); Log(M.Size); M.Position := 0; "
         "M.Read(Buf, 4); Log(Ord(Buf[1]) + Ord(Buf[3])); Log(Buf[4])",
         "4|0|z"},
        {"a write overwrites in place",
         "M := TMemoryStream.Create; M.Write('abcd', 4); M.Position := 1; M.Write('XY', 2); Log(M.Size); "
         "M.Position := 0; M.Read(Buf, 9); Log(Buf)",
         "4|aXYd"},
        {"size cuts and the position follows",
         "M := TMemoryStream.Create; M.Write('abcd', 4); M.Size := 2; Log(M.Position); M.Size := 5; "
         "Log(M.Size); Log(M.Position)",
         "2|5|2"},
        {"write takes no more than the text holds", "M := TMemoryStream.Create; Log(M.Write('ab', 5)); Log(M.Size)",
         "2|2"},
        {"an integer is its four bytes, lowest first",
         "M := TMemoryStream.Create; X := 258; M.WriteBuffer(X, 4); Log(M.Size); M.Position := 0; "
         "M.Read(Buf, 4); Log(IntToStr(Ord(Buf[1])) + ',' + IntToStr(Ord(Buf[2])) + ',' + IntToStr(Ord(Buf[4]))); "
         "M.Position := 0; M.ReadBuffer(Y, 4); Log(Y)",
         "4|2,1,0|258"},
        {"a negative integer and a double come back",
         "M := TMemoryStream.Create; X := -5; D := 2.5; M.Write(X, 4); M.Write(D, 8); M.Position := 0; "
         "Y := 0; M.Read(Y, 4); Log(Y); D := 0; M.Read(D, 8); Log(D)",
         "-5|2.5"},
        {"an array of bytes",
         "M := TMemoryStream.Create; for I := 0 to 3 do A[I] := 65 + I; Log(M.Write(A, 4)); M.Position := 1; "
         "Log(M.Read(B, 9)); Log(B[0]); Log(B[2]); Log(B[3]); M.Position := 0; M.Read(Buf, 4); Log(Buf)",
         "4|3|66|68|0|ABCD"},
        {"read buffer wants every byte",
         "M := TMemoryStream.Create; M.Write('ab', 2); M.Position := 0; M.ReadBuffer(Buf, 3)",
         "EReadError: Stream read error"},
        {"write buffer wants every byte", "M := TMemoryStream.Create; M.WriteBuffer('ab', 3)",
         "EWriteError: Stream write error"},
        {"seek with an unknown origin", "M := TMemoryStream.Create; M.Seek(0, 3)",
         "EStreamError: Invalid seek origin (3)"},
        {"a stream is not a buffer", "M := TMemoryStream.Create; M.Write(M, 4)",
         "EInvalidCast: An object cannot be a stream buffer"},
        {"a position past 2 GiB takes no memory until written",
         "M := TMemoryStream.Create; M.Write('ab', 2); M.Position := 3000000000; Log(M.Position); "
         "Log(M.Size); Log(M.Read(Buf, 4)); Log(M.Seek(-2999999999, soFromCurrent)); "
         "Log(M.Seek(4000000000, soFromEnd)); M.Position := 3000000000; M.Write('x', 1)",
         "3000000000|2|0|1|4000000002|EStreamError: Out of memory while expanding memory stream"},
        {"a seek past the last position",
         "M := TMemoryStream.Create; M.Write('ab', 2); M.Seek(9223372036854775807, soFromEnd)",
         "EStreamError: Invalid stream position (9223372036854775807)"},
    };
    ScriptDrive drive;
    RunTable(cases, Declarations, drive);
}

// CopyFrom with count 0 copies the whole source from its start, ignoring position 3, and leaves
// the source at its end, 5; a count copies from the source's position, so 3 from position 1 of
// 'hello' is 'ell', and asking 3 of a 2-byte source raises EReadError. ReadString(2) of 'hello'
// leaves position 2, so WriteString('XY') overwrites 'll' into 'heXYo'.
TEST(ScriptStreams, CopiesStringStreamsAndBounds) {
    // LoadFromStream takes the whole source, 'abc', despite its position 2, and leaves M at 0;
    // SaveToStream writes all of M despite its position 1 and leaves that position. A size of
    // 100000000, one byte at 67108864, or five bytes at 67108860 each need more than 2^26 bytes,
    // and both stream kinds refuse them with EStreamError.
    const std::vector<TCase> cases = {
        {"copy from: count 0 copies the whole source from its start",
         "SS := TStringStream.Create('hello'); SS.Position := 3; M := TMemoryStream.Create; "
         "Log(M.CopyFrom(SS, 0)); Log(M.Size); Log(SS.Position)",
         "5|5|5"},
        {"copy from: a count copies from the source's position",
         "SS := TStringStream.Create('hello'); SS.Position := 1; M := TMemoryStream.Create; "
         "Log(M.CopyFrom(SS, 3)); M.Position := 0; M.Read(Buf, 9); Log(Buf)",
         "3|ell"},
        {"copy from: more than the source holds", "SS := TStringStream.Create('hi'); M := TMemoryStream.Create; "
                                                 "M.CopyFrom(SS, 0); SS.Position := 0; M.CopyFrom(SS, 3)",
         "EReadError: Stream read error"},
        {"string stream",
         "SS := TStringStream.Create('hello'); Log(SS.Size); Log(SS.ReadString(2)); Log(SS.Position); "
         "SS.WriteString('XY'); Log(SS.DataString); Log(SS.Seek(0, soFromEnd)); Log(SS.ReadString(3) = ''); "
         "SS.Position := 0; Log(SS.Read(Buf, 10)); Log(Buf)",
         "5|he|2|heXYo|5|True|5|heXYo"},
        {"memory stream from and to a stream",
         "SS := TStringStream.Create('abc'); SS.Position := 2; M := TMemoryStream.Create; M.LoadFromStream(SS); "
         "Log(M.Size); Log(M.Position); M.Position := 1; SS := TStringStream.Create(''); M.SaveToStream(SS); "
         "Log(SS.DataString); Log(M.Position)",
         "3|0|abc|1"},
        {"a memory stream cannot grow without bound",
         "M := TMemoryStream.Create; try M.Size := 100000000 except on E: EStreamError do Log(E.Message) end; "
         "M.Position := 67108864; M.Write('x', 1)",
         "Out of memory while expanding memory stream|EStreamError: Out of memory while expanding memory "
         "stream"},
        {"a string stream cannot grow without bound",
         "SS := TStringStream.Create(''); SS.Position := 67108860; SS.WriteString('12345')",
         "EStreamError: Out of memory while expanding memory stream"},
        {"component streaming names itself", "M := TMemoryStream.Create; M.WriteComponent(nil)",
         "EScriptError: TStream.WriteComponent is not available to scripts on this system: components are not "
         "streamed on this system"},
    };
    ScriptDrive drive;
    RunTable(cases, Declarations, drive);
}

TEST(ScriptStreams, FileStreamsOnAMappedDrive) {
    ScriptDrive drive;
    std::filesystem::create_directories(drive.Folder() / "dati");
    // in.txt holds two lines ended by CR LF, 14 bytes, so position 7 is the start of riga2.
    std::ofstream(drive.Folder() / "dati" / "in.txt") << "riga1\r\nriga2\r\n";
    // Three thousand million bytes, hardly any of them on the disk: a hole
    // with "end" in its last bytes.
    std::ofstream(drive.Folder() / "dati" / "big.bin").close();
    // Resizing to 2999999997 and appending the three bytes of "end" makes the file exactly
    // 3000000000 bytes.
    std::filesystem::resize_file(drive.Folder() / "dati" / "big.bin", 2999999997);
    std::ofstream(drive.Folder() / "dati" / "big.bin", std::ios::binary | std::ios::app) << "end";
    // Mode 0 opens for reading, where Write answers 0 and WriteBuffer raises; mode 1 writes only,
    // so Read answers 0, and Size := 3 cuts 'ab345' to 'ab3'; 2 or $40 reads and writes. On
    // big.bin, -3 from the end is 2999999997, a read of 10 gets the 3 bytes of "end", and reading
    // 2 at 2999999996 gets a zero byte then 'e', leaving the position at 2999999998. Open and
    // create failures name the path as the script wrote it, then the system's reason.
    const std::vector<TCase> cases = {
        {"create, write, and read back",
         "F := TFileStream.Create('C:\\dati\\out.bin', fmCreate); Log(F.Write('abcdef', 6)); F.Free; "
         "F := TFileStream.Create('C:\\dati\\out.bin', 0); Log(F.Size); F.Seek(2, soFromBeginning); "
         "F.ReadBuffer(Buf, 3); Log(Buf); Log(F.Position); F.Free",
         "6|6|cde|5"},
        {"a file opened for reading takes no write",
         "F := TFileStream.Create('C:\\dati\\in.txt', 0); Log(F.Write('x', 1)); F.WriteBuffer('x', 1)",
         "0|EWriteError: Stream write error"},
        {"read and write with share bits",
         "F := TFileStream.Create('C:\\dati\\rw.txt', fmCreate); F.Write('riga1', 5); F.Free; "
         "F := TFileStream.Create('C:\\dati\\rw.txt', 2 or $40); F.Position := 4; F.Write('X', 1); "
         "F.Position := 0; F.Read(Buf, 5); Log(Buf); Log(F.Size)",
         "rigaX|5"},
        {"open for writing only",
         "F := TFileStream.Create('C:\\dati\\w.bin', fmCreate); F.Write('12345', 5); F.Free; "
         "F := TFileStream.Create('C:\\dati\\w.bin', 1); F.Write('ab', 2); Log(F.Read(Buf, 3)); F.Size := 3; "
         "Log(F.Size); F.Free; M := TMemoryStream.Create; M.LoadFromFile('C:\\dati\\w.bin'); Log(M.Size); "
         "M.Position := 0; M.Read(Buf, 3); Log(Buf)",
         "0|3|3|ab3"},
        {"the later library's fmCreate creates too",
         "F := TFileStream.Create('C:\\dati\\new.bin', $FF00); Log(F.Write('ab', 2)); Log(F.Size)", "2|2"},
        {"a file past 2 GiB: its size, positions and seeks",
         "F := TFileStream.Create('C:\\dati\\big.bin', 0); Log(F.Size); F.Position := 2999999990; "
         "Log(F.Position); Log(F.Seek(2999999990, soFromBeginning)); Log(F.Seek(-3, soFromEnd)); "
         "Log(F.Read(Buf, 10)); Log(Buf); F.Position := 2999999996; F.ReadBuffer(Buf, 2); Log(Ord(Buf[1])); "
         "Log(Buf[2]); Log(F.Seek(0, soFromCurrent)); F.Free",
         "3000000000|2999999990|2999999990|2999999997|3|end|0|e|2999999998"},
        {"a file that is not there", "F := TFileStream.Create('C:\\dati\\nope.bin', 0)",
         "EFOpenError: Cannot open file \"C:\\dati\\nope.bin\". No such file or directory"},
        {"a file in a folder that is not there", "F := TFileStream.Create('C:\\nope\\x.bin', fmCreate)",
         "EFCreateError: Cannot create file \"C:\\nope\\x.bin\". No such file or directory"},
        {"a folder is not a file", "F := TFileStream.Create('C:\\dati', 0)",
         "EFOpenError: Cannot open file \"C:\\dati\". Not a regular file"},
        {"a drive the table does not know", "try F := TFileStream.Create('Q:\\x.bin', fmCreate) except "
                                            "on E: Exception do Log(Assigned(F)) end",
         "False"},
        {"memory stream to a file and back",
         "M := TMemoryStream.Create; M.Write('dati'#0'x', 6); M.SaveToFile('C:\\dati\\m.bin'); "
         "M2 := TMemoryStream.Create; M2.LoadFromFile('C:\\dati\\m.bin'); Log(M2.Size); Log(M2.Position); "
         "M2.LoadFromFile('C:\\dati\\none.bin')",
         "6|0|EFOpenError: Cannot open file \"C:\\dati\\none.bin\". No such file or directory"},
        {"a string list through files",
         "S := TStringList.Create; S.LoadFromFile('C:\\dati\\in.txt'); Log(S.CommaText); S.Add('riga3'); "
         "S.SaveToFile('C:\\dati\\copy.txt'); F := TFileStream.Create('C:\\dati\\copy.txt', 0); Log(F.Size)",
         "riga1,riga2|21"},
        {"a refused name fails as a file that cannot be created or opened",
         "try F := TFileStream.Create('Q:\\x.bin', fmCreate) except on E: EFCreateError do Log('create') end; "
         "try F := TFileStream.Create('Q:\\x.bin', 0) except on E: EFOpenError do Log('open') end; "
         "M := TMemoryStream.Create; try M.SaveToFile('Q:\\m.bin') except on E: EFCreateError do Log('save') end; "
         "try M.LoadFromFile('Q:\\m.bin') except on E: EFOpenError do Log('load') end; S := TStringList.Create; "
         "try S.SaveToFile('Q:\\s.txt') except on E: EFCreateError do Log('list save') end; "
         "try S.LoadFromFile('Q:\\s.txt') except on E: EFOpenError do Log('list load') end",
         "create|open|save|load|list save|list load"},
        {"a string list from a file stream's position",
         "F := TFileStream.Create('C:\\dati\\in.txt', 0); F.Position := 7; S := TStringList.Create; "
         "S.LoadFromStream(F); Log(S.CommaText)",
         "riga2"},
    };
    // Q:, a drive the mapping does not know, fails as an open or create error on every way in and
    // leaves F unassigned; copy.txt is 21 bytes, three five-letter lines each ended by CR LF.
    RunTable(cases, Declarations, drive);
    // The expected text is built with an explicit length of 6, since a plain literal would stop at
    // its zero byte.
    EXPECT_EQ(FileText(drive.Folder() / "dati" / "m.bin"), std::string("dati\0x", 6));
    // SaveToFile ends every line with CR LF, the added riga3 included.
    EXPECT_EQ(FileText(drive.Folder() / "dati" / "copy.txt"), "riga1\r\nriga2\r\nriga3\r\n");
}

// A script that leaves its files open does not keep them: the run closes
// them when it ends, also when the script failed.
TEST(ScriptStreams, TheRunClosesTheFilesAScriptLeavesOpen) {
    ScriptDrive drive;
    // Counts the process's open descriptors by listing /proc/self/fd, which Linux provides.
    const auto openFiles = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    // The file gate keeps what it knows of the program's own places for the
    // whole process: asked once first, only the run's own files are counted.
    EXPECT_EQ(RunOnDrive("begin Log(FileExists('C:\\f1.bin')) end", drive), "False");
    // Taken after the first run and before the run under test, so any difference comes from that
    // run's files.
    const auto before = openFiles();
    // Twenty file streams are created and never freed, then the division by zero ends the script
    // uncaught; equal counts afterwards mean the run closed all twenty on that failing path.
    EXPECT_EQ(RunOnDrive("var F: TFileStream; I: Integer;\nbegin for I := 1 to 20 do "
                         "F := TFileStream.Create('C:\\f' + IntToStr(I) + '.bin', fmCreate); Log(1 div 0) end",
                         drive),
              "raised: EDivByZero: Division by zero");
    EXPECT_EQ(openFiles(), before);
}

} // namespace
