/*
 * Tests the zvg command-line tool by running it through the shell in a fresh temporary folder for
 * each test, then checking its exit code, its error output and the files it leaves. Each test
 * writes its input into folder_, calls Run with a subcommand line, and then reads the output back
 * or opens the packed file with platform::container::Unpack and a known password. This checks what
 * the tool writes against the same library the program reads with. SetUp must have made folder_
 * before Run or In are used, and TearDown deletes the folder with everything the tool wrote.
 */
#include "platform/container/Passwords.h"
#include "platform/container/ProtectedContainer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Reads in binary so the bytes come back unchanged; a file that cannot be opened gives an empty
// string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ZvgTool : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zvg-XXXXXX").string();
        // mkdtemp fills in the XXXXXX of the pattern in place, which is why it gets the string's
        // writable buffer.
        folder_ = ::mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Runs zvg with `args`; answers its exit code, its error output in `errors`.
    int Run(const std::string& args, std::string* errors = nullptr) {
        const fs::path errorFile = folder_ / "stderr.txt";
        // args goes to the shell as it is, so callers quote their own paths (through In) and
        // spaced values such as 'una prova'; only stderr is redirected, into a file in the test
        // folder.
        const std::string command =
            std::string(IMPAGINEX_BIN_DIR) + "/zvg " + args + " 2> '" + errorFile.string() + "'";
        const int status = std::system(command.c_str());
        if (errors)
            *errors = ReadBytes(errorFile);
        // A tool killed by a signal answers -1, which matches none of the expected codes 0, 1 or
        // 2.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Wraps the path in single quotes so the shell passes it as one argument.
    std::string In(const std::string& name) const { return "'" + (folder_ / name).string() + "'"; }

    fs::path folder_;
};

} // namespace

TEST_F(ZvgTool, RoundTripsATemplateByteForByte) {
    const std::string xml = ReadBytes(std::string(IMPAGINEX_FIXTURES) + "/templates/complete.xml");
    std::ofstream(folder_ / "in.xml", std::ios::binary) << xml;
    // The fixture round-trips only if unpack restores every byte that pack read.
    ASSERT_EQ(Run("pack " + In("in.xml") + " " + In("t.zvg")), 0);
    ASSERT_EQ(Run("unpack " + In("t.zvg") + " " + In("out.xml")), 0);
    EXPECT_EQ(ReadBytes(folder_ / "out.xml"), xml);
    // Packed with the template password the program itself opens templates with.
    EXPECT_EQ(platform::container::Unpack(ReadBytes(folder_ / "t.zvg"),
                                          std::string(platform::container::kDefaultTemplatePassword)),
              xml);
}

TEST_F(ZvgTool, OtherPasswordsAndClearFailures) {
    std::ofstream(folder_ / "in.xml", std::ios::binary) << "<Document P=\"1\"/>";
    ASSERT_EQ(Run("pack --document " + In("in.xml") + " " + In("d.zvg")), 0);
    EXPECT_EQ(platform::container::Unpack(ReadBytes(folder_ / "d.zvg"),
                                          std::string(platform::container::kDefaultDocumentPassword)),
              "<Document P=\"1\"/>");

    std::string errors;
    // Plain unpack uses the template password, so a file packed with --document fails with exit
    // code 1 and writes no output.
    EXPECT_EQ(Run("unpack " + In("d.zvg") + " " + In("out.xml"), &errors), 1);
    EXPECT_NE(errors.find("wrong password or damaged data"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(folder_ / "out.xml"));

    ASSERT_EQ(Run("pack --password 'una prova' " + In("in.xml") + " " + In("p.zvg")), 0);
    EXPECT_EQ(Run("unpack --password 'una prova' " + In("p.zvg") + " " + In("p.xml")), 0);
    // Without --password the built-in template password is tried, which cannot open p.zvg.
    EXPECT_EQ(Run("unpack " + In("p.zvg") + " " + In("p.xml")), 1);

    // The passwords a configuration sets; what it leaves out stays built in.
    std::ofstream(folder_ / "Stampora.cfg") << "<Config Log=\"1\" TemplatePassword=\"modelli 2\"/>";
    ASSERT_EQ(Run("pack --config " + In("Stampora.cfg") + " " + In("in.xml") + " " + In("c.zvg")), 0);
    EXPECT_EQ(platform::container::Unpack(ReadBytes(folder_ / "c.zvg"), "modelli 2"), "<Document P=\"1\"/>");
    // The configuration sets only TemplatePassword, so --document still packs with the built-in
    // document password.
    ASSERT_EQ(Run("pack --document --config " + In("Stampora.cfg") + " " + In("in.xml") + " " + In("e.zvg")),
              0);
    EXPECT_EQ(platform::container::Unpack(ReadBytes(folder_ / "e.zvg"),
                                          std::string(platform::container::kDefaultDocumentPassword)),
              "<Document P=\"1\"/>");
    EXPECT_EQ(Run("pack --config " + In("missing.cfg") + " " + In("in.xml") + " " + In("f.zvg")), 1);

    std::ofstream(folder_ / "broken.xml", std::ios::binary) << "<Modello><__mr></Modello>";
    // The unclosed <__rs> element makes the XML malformed: exit code 1, and no half-written
    // container is left.
    EXPECT_EQ(Run("pack " + In("broken.xml") + " " + In("b.zvg"), &errors), 1);
    EXPECT_FALSE(fs::exists(folder_ / "b.zvg"));
    EXPECT_EQ(Run("unpack " + In("missing.zvg") + " " + In("m.xml"), &errors), 1);
    // A file named outside Windows-1252 is named in UTF-8, as on disk.
    EXPECT_EQ(Run("pack " + In("in.xml") + " " + In("\xCE\xA9/o.zvg"), &errors), 1);
    EXPECT_NE(errors.find("/\xCE\xA9/"), std::string::npos) << errors;
    EXPECT_EQ(errors.find('\x0E'), std::string::npos) << errors;
    // A missing operand and an unknown subcommand are usage errors, exit code 2, apart from
    // failures, which give 1.
    EXPECT_EQ(Run("pack " + In("in.xml")), 2);
    EXPECT_EQ(Run("squash " + In("in.xml") + " " + In("x")), 2);
}

// A template is checked as the service reads it: a value beyond libxml2's
// 10 MB limit packs when the template declares no document type, and is
// refused where a declaration brings entities along; a document file never
// has a declaration.
TEST_F(ZvgTool, PacksLargeValuesOnlyWhereNoEntitiesCanBeDeclared) {
    // 11 × 1024 × 1024 = 11534336 bytes, above the 10 MB limit named in the comment.
    const std::string value(11 * 1024 * 1024, 'A');
    const std::string doctype = "<!DOCTYPE Modello [<!ENTITY x \"FATTURA\">]>";
    struct Case {
        const char* name;
        const char* options;
        std::string xml;
        int status;
    };
    for (const Case& c : {
             Case{"large value", "", "<Modello><__rs T=\"" + value + "\"/></Modello>", 0},
             Case{"entities", "", doctype + "<Modello V=\"&x;\"/>", 0},
             Case{"entities and a large value", "", doctype + "<Modello><__rs T=\"" + value + "\"/></Modello>", 1},
             Case{"document with a large value", "--document ", "<Document P=\"" + value + "\"/>", 0},
             Case{"document with entities", "--document ", doctype + "<Document V=\"&x;\"/>", 1},
         }) {
        // trunc overwrites the previous case's input, and removing out.zvg first means the
        // existence check below sees only what this case wrote.
        std::ofstream(folder_ / "in.xml", std::ios::binary | std::ios::trunc) << c.xml;
        fs::remove(folder_ / "out.zvg");
        // Each non-empty options string ends in a space so it stays apart from the input path.
        EXPECT_EQ(Run(std::string("pack ") + c.options + In("in.xml") + " " + In("out.zvg")), c.status) << c.name;
        EXPECT_EQ(fs::exists(folder_ / "out.zvg"), c.status == 0) << c.name;
    }
}
