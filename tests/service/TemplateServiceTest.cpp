/*
 * Checks template handling in the service: templates are packed with a password into "Modelli",
 * spools a template recognises are filed in "OldSpool" and others in "MSpool". Further tests cover
 * the configured passwords, file names the system's texts cannot carry, and templates holding very
 * large pictures. Helpers build a one-rule template, pack it, drop spools in one step and search
 * the day log. Tests either run the service on its own thread and stop it through f.requests, or
 * call ProcessFiles directly.
 */
#include "ServiceTestSupport.h"
#include "pageengine/PictureText.h"
#include "platform/canvas/Bitmap.h"
#include "platform/container/ProtectedContainer.h"
#include "platform/picture/Picture.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using testsupport::Eventually;
using testsupport::Exists;
using testsupport::ReadFile;
using testsupport::ServiceFixture;
using testsupport::WriteFile;

// A template with one rule on text. A is text.size() - 1, so "FATTURA" (7 characters) gives A="6",
// the value the hand-written templates below use with V="FATTURA".
std::string Recognising(const std::string& text) {
    return "<Modello SF=\"1\" SL=\"1\" MF=\"1\" ML=\"1\" RP=\"66\" PD=\"0\"><__mr N=\"1\" T=\"0\" D=\"0\" "
           "A=\"" +
           std::to_string(text.size() - 1) + "\" O=\"=\" V=\"" + text + "\"/></Modello>";
}

// Packs xml with password, by default the built-in template password, which the service uses when
// the configuration sets no TemplatePassword.
void WriteTemplate(ServiceFixture& f, const std::string& name, const std::string& xml,
                   const std::string& password = std::string(platform::container::kDefaultTemplatePassword)) {
    std::filesystem::create_directories(f.folder / "Modelli");
    WriteFile(f.folder / ("Modelli/" + name), platform::container::Pack(xml, password));
}

// Writing under a hidden name and renaming means the watch never sees a half-written spool.
void Drop(ServiceFixture& f, const std::string& name, const std::string& bytes) {
    WriteFile(f.folder / ".incoming", bytes);
    std::filesystem::rename(f.folder / ".incoming", f.folder / ("Spool/" + name));
}

// Searches the whole day log as one string, so text may match part of a line; the ": ...\r\n"
// forms below pin it to a line's end.
bool Logged(ServiceFixture& f, const std::string& text) {
    return f.DayLog().find(text) != std::string::npos;
}

} // namespace

// With no configuration file, both passwords keep their built-in values.
TEST(TemplateSettings, TheConfigurationMaySetThePasswords) {
    ServiceFixture f;
    auto service = f.MakeService();
    service->ReadConfiguration();
    EXPECT_EQ(service->Passwords.Template, platform::container::kDefaultTemplatePassword);
    EXPECT_EQ(service->Passwords.Document, platform::container::kDefaultDocumentPassword);

    // Set even when a later setting ends the reading; an empty one keeps the built-in value.
    f.WriteConfiguration("<C TemplatePassword=\"modelli!\" DocumentPassword=\"\" Log=\"forse\"/>");
    // Log="forse" is not a value the reading accepts, yet TemplatePassword is still taken.
    auto other = f.MakeService();
    other->ReadConfiguration();
    EXPECT_EQ(other->Passwords.Template, "modelli!");
    EXPECT_EQ(other->Passwords.Document, platform::container::kDefaultDocumentPassword);
}

// LoadOptimized with TemplatePassword="segreta": the templates are packed with the same password,
// so they can be opened.
TEST(TemplateService, RecognisedSpoolsAreConvertedAndFiledInOldSpool) {
    ServiceFixture f;
    f.WriteConfiguration("<C Log=\"1\" LogDetail=\"1\" MaxLog=\"1000\" DebugLevel=\"1\" LoadOptimized=\"1\" "
                         "TemplatePassword=\"segreta\"/>");
    WriteTemplate(f, "fattura.zvg", Recognising("FATTURA"), "segreta");
    WriteTemplate(f, "bolla.zvg", Recognising("BOLLA"), "segreta");
    std::filesystem::create_directory(f.folder / "Spool");
    WriteFile(f.folder / "Spool/a.txt", "Utente=rossi\r\nFATTURA 1\r\n");
    auto service = f.MakeService();
    auto run = std::async(std::launch::async, [&] { return platform::system::RunService(*service); });

    // "FATTURA 1" is matched by fattura.zvg and filed in "OldSpool", and bolla.zvg is never named.
    ASSERT_TRUE(Eventually([&] { return Exists(f.folder / "OldSpool/a.txt"); })) << f.DayLog();
    EXPECT_TRUE(Logged(f, ": Individuato Template fattura.zvg\r\n"));
    EXPECT_FALSE(Logged(f, "Individuato Template bolla.zvg"));
    ASSERT_TRUE(Eventually(testsupport::WatchArmed));

    // "nessuno" matches no template, so the spool goes to "MSpool".
    Drop(f, "b.txt", "Utente=rossi\r\nnessuno\r\n");
    ASSERT_TRUE(Eventually([&] { return Exists(f.folder / "MSpool/b.txt"); })) << f.DayLog();

    // With optimised loading a template added after start waits for a restart.
    WriteTemplate(f, "nuovo.zvg", Recognising("NUOVO"), "segreta");
    // nuovo.zvg was written after the start. The loaded templates do not include it, so "NUOVO"
    // still goes to "MSpool".
    Drop(f, "c.txt", "Utente=rossi\r\nNUOVO\r\n");
    ASSERT_TRUE(Eventually([&] { return Exists(f.folder / "MSpool/c.txt"); })) << f.DayLog();

    f.requests.RequestStop();
    ASSERT_EQ(run.wait_for(testsupport::kHangGuard), std::future_status::ready);
    EXPECT_EQ(run.get(), 0);

    // A new service loads the templates again, so the same "c.txt" is now recognised by nuovo.zvg
    // and filed in "OldSpool".
    auto restarted = f.MakeService();
    auto again = std::async(std::launch::async, [&] { return platform::system::RunService(*restarted); });
    Drop(f, "c.txt", "Utente=rossi\r\nNUOVO\r\n");
    ASSERT_TRUE(Eventually([&] { return Exists(f.folder / "OldSpool/c.txt"); })) << f.DayLog();
    EXPECT_TRUE(Logged(f, ": Individuato Template nuovo.zvg\r\n"));
    f.requests.RequestStop();
    ASSERT_EQ(again.wait_for(testsupport::kHangGuard), std::future_status::ready);
}

// Names on disk that the system's texts cannot carry: a template so named is
// logged and skipped (its spool is set aside, not lost), a spool so named is
// converted and filed under its own name.
TEST(TemplateService, NamesOutsideWindows1252AreNeverMangled) {
    ServiceFixture f;
    f.WriteConfiguration("<C Log=\"1\" LogDetail=\"1\" MaxLog=\"1000\" DebugLevel=\"1\">"
                         "<Drive Letter=\"C\" Folder=\"C\"/></C>");
    // This template's name cannot be represented, so it is logged and ignored, and omega.txt,
    // which only it would recognise, ends up in "MSpool".
    WriteTemplate(f, "\xCE\xA9mega.zvg", Recognising("OMEGA"));
    // The Salva destination uses the escaped <USER_SPOOL>. With "Utente=rossi" and drive C mapped
    // to folder "C", it yields "C/out/rossi.txt".
    WriteTemplate(
        f, "fattura.zvg",
        "<Modello SF=\"1\" SL=\"1\" MF=\"1\" ML=\"1\" RP=\"66\" PD=\"0\"><__mr N=\"1\" T=\"0\" D=\"0\" "
        "A=\"6\" O=\"=\" V=\"FATTURA\"/><__ot R=\"1\" O=\"Salva\" D=\"C:\\out\\&lt;USER_SPOOL&gt;.txt\" "
        "S=\"\"/></Modello>");
    std::filesystem::create_directory(f.folder / "Spool");
    WriteFile(f.folder / "Spool/omega.txt", "Utente=rossi\r\nOMEGA\r\n");
    WriteFile(f.folder / "Spool/Citt\xE0.txt", "Utente=rossi\r\nFATTURA 1\r\n"); // a Latin-1 byte
    auto service = f.MakeService();
    auto run = std::async(std::launch::async, [&] { return platform::system::RunService(*service); });

    ASSERT_TRUE(Eventually([&] { return Exists(f.folder / "MSpool/omega.txt"); })) << f.DayLog();
    ASSERT_TRUE(Eventually([&] { return Exists(f.folder / "OldSpool/Citt\xE0.txt"); })) << f.DayLog();
    EXPECT_TRUE(Exists(f.folder / "C/out/rossi.txt")) << f.DayLog();
    f.requests.RequestStop();
    ASSERT_EQ(run.wait_for(testsupport::kHangGuard), std::future_status::ready);

    // The UTF-8 log names each file as it is on disk: a character Windows-1252
    // has not as itself, a byte that is not UTF-8 as \xNN.
    const std::vector<std::string> lines = testsupport::LogMessages(f.DayLog());
    // The log cannot hold the name's byte as UTF-8, so it writes the byte as the four characters
    // "\xE0".
    const std::string spool = f.folder / "Spool/Citt\\xE0.txt";
    const std::vector<std::string> expected = {
        "Nome Template non rappresentabile, ignorato: \xCE\xA9mega.zvg", "Inizio conversione: " + spool,
        "Individuato Template fattura.zvg", "Fine conversione: " + spool};
    for (const std::string& line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << f.DayLog();
}

namespace {

// A 24-bit bitmap as picture text; a scanned letterhead (1240 x 1754) gives
// some 13 MB, more than libxml2 allows one value by default.
std::string BitmapPicture(int width, int height) {
    // The bitmap is moved into the picture, and PictureToText turns it into text. Its length grows
    // with width × height.
    auto bitmap = std::make_unique<platform::canvas::TBitmap>(width, height);
    platform::picture::TPicture picture;
    picture.SetGraphic(std::move(bitmap));
    return pageengine::PictureToText(&picture);
}

// doctype goes before the root. The rule matches "FATTURA" (A="6"), Salva writes C:\out\carta.pdf,
// and picture is placed in the T attribute of __rs.
std::string PictureTemplate(const std::string& doctype, const std::string& picture) {
    return doctype +
           "<Modello SF=\"1\" SL=\"1\" MF=\"1\" ML=\"1\" RP=\"66\" PD=\"0\"><__mr N=\"1\" T=\"0\" D=\"0\" "
           "A=\"6\" O=\"=\" V=\"FATTURA\"/><__ot R=\"1\" O=\"Salva\" D=\"C:\\out\\carta.pdf\" S=\"\" "
           "TQ=\"100\"/>"
           "<__rs T=\"" +
           picture + "\"/><__i N=\"Intestazione\" RI=\"0\" T=\"0\" L=\"0\" R=\"794\" B=\"1123\"/></Modello>";
}

} // namespace

// Templates carry pictures larger than libxml2's value limit when they
// declare no entities; one with a document type declaration keeps the limit
// and has its entities resolved.
TEST(TemplateService, ATemplateWithAThirteenMegabytePictureDeliversIt) {
    // 1240 × 1754 gives more than 13,000,000 characters of picture text, so the first and third
    // cases carry a value above the default limit.
    const std::string picture = BitmapPicture(1240, 1754);
    ASSERT_GT(picture.size(), 13'000'000u);
    struct Case {
        const char* name;
        std::string xml;
        bool delivered;
    };
    // The first case has a large value and no entities, the second has entities and a small
    // picture, and the third has both, so it is not delivered.
    for (const Case& c : {
             Case{"large value", PictureTemplate("", picture), true},
             Case{"entities",
                  PictureTemplate("<!DOCTYPE Modello [<!ENTITY x \"FATTURA\">]>", BitmapPicture(40, 30)),
                  true},
             Case{"entities and a large value",
                  PictureTemplate("<!DOCTYPE Modello [<!ENTITY x \"FATTURA\">]>", picture), false},
         }) {
        SCOPED_TRACE(c.name);
        ServiceFixture f;
        std::string xml = c.xml;
        // The value is replaced with &x;, so recognition only works if the entity is resolved to
        // "FATTURA". 11 is the length of V="FATTURA".
        if (xml.rfind("<!DOCTYPE", 0) == 0) // the rule names the entity
            xml.replace(xml.find("V=\"FATTURA\""), 11, "V=\"&x;\"");
        WriteTemplate(f, "carta.zvg", xml);
        // The configuration maps drive C to the folder "C" under the test folder, so
        // "C:\out\carta.pdf" lands at "C/out/carta.pdf".
        auto service = f.ConfiguredService("<C Log=\"1\" LogDetail=\"1\" MaxLog=\"100000\" DebugLevel=\"1\">"
                                           "<Drive Letter=\"C\" Folder=\"C\"/></C>");
        WriteFile(f.folder / "Spool/a.txt", "Utente=rossi\r\nFATTURA 1\r\n");
        service->ProcessFiles("*.txt");
        const std::string pdf = f.folder / "C/out/carta.pdf";
        // Only the first 4000 characters of the log are shown on failure, because picture-sized
        // lines would flood the output.
        ASSERT_EQ(Exists(pdf), c.delivered) << f.DayLog().substr(0, 4000);
        // Only the large-value case is checked with pdfimages; the entity case carries the small
        // picture.
        if (c.delivered && c.xml.rfind("<!DOCTYPE", 0) != 0) {
            const std::string list = testsupport::RunTool("pdfimages -list '" + pdf + "'").Text;
            // "page num type width height ...": one image of the bitmap's size.
            const std::size_t width = list.find(" 1240 ");
            ASSERT_NE(width, std::string::npos) << list;
            // width + 6 skips " 1240 ", so the first non-space after it must be where "1754 "
            // starts, meaning the height follows directly after the width.
            EXPECT_EQ(list.find_first_not_of(' ', width + 6), list.find("1754 ", width)) << list;
        }
    }
}
