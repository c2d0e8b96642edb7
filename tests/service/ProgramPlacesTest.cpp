// The program folder stays the program's own, whatever a template, a script
// or the configuration names: a drive mapped through a link onto it or onto
// "Spool", and scripts aiming at the program's own files, reach nothing.
#include "ServiceTestSupport.h"
#include "conversion/scripts/ScriptAdapters.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using testsupport::Exists;
using testsupport::LogMessages;
using testsupport::ReadFile;
using testsupport::ServiceFixture;
using testsupport::WriteFile;

// A template that recognises "FATTURA" and saves one PDF per name.
std::string SavingTemplate(const std::vector<std::string>& names, const std::string& more = "") {
    std::string xml = "<Modello SF=\"1\" SL=\"1\" MF=\"1\" ML=\"1\" RP=\"10\" PD=\"0\">"
                      "<__mr N=\"1\" T=\"0\" D=\"0\" A=\"6\" O=\"=\" V=\"FATTURA\"/>";
    for (std::size_t i = 0; i < names.size(); ++i)
        xml += "<__ot R=\"" + std::to_string(i + 1) + "\" O=\"Salva\" D=\"" + names[i] +
               "\" S=\"\" TQ=\"100\"/>";
    return xml + more + "</Modello>";
}

void WriteTemplate(ServiceFixture& f, const std::string& xml) {
    fs::create_directories(f.folder / "Modelli");
    WriteFile(f.folder / "Modelli/t.zvg",
              platform::container::Pack(xml, std::string(platform::container::kDefaultTemplatePassword)));
}

// Converts one spool with the configured service, as a scan does.
std::unique_ptr<service::TOrvexImpaginex> ConvertOne(ServiceFixture& f, const std::string& configuration) {
    auto service = f.ConfiguredService(configuration);
    WriteFile(f.folder / "Spool/a.txt", "Utente=rossi\r\nFATTURA 1\r\n");
    service->ProcessFiles("*.txt");
    return service;
}

bool Logged(ServiceFixture& f, const std::string& text) {
    return f.DayLog().find(text) != std::string::npos;
}

TEST(ProgramPlaces, ADriveLinkedOntoTheProgramFolderOrSpoolReachesNoneOfItsOwnPlaces) {
    ServiceFixture f;
    fs::create_directories(f.folder / "links");
    fs::create_directory_symlink(f.folder.Path(), f.folder / "links/programma");
    fs::create_directories(f.folder / "Spool");
    fs::create_directory_symlink(f.folder / "Spool", f.folder / "links/spool");
    WriteTemplate(f, SavingTemplate({"L:\\Spool\\loop.pdf", "L:\\MSpool\\x.pdf", "S:\\loop.pdf",
                                     "L:\\Modelli\\t.pdf", "L:\\uscita.pdf", "L:\\Stampora.cfg"}));
    auto service = ConvertOne(f, "<C Log=\"1\" LogDetail=\"1\" MaxLog=\"1000\" DebugLevel=\"1\">"
                                 "<Drive Letter=\"L\" Folder=\"links/programma\"/>"
                                 "<Drive Letter=\"S\" Folder=\"links/spool\"/></C>");

    EXPECT_TRUE(Exists(f.folder / "OldSpool/a.txt")) << f.DayLog();
    EXPECT_TRUE(Exists(f.folder / "uscita.pdf")) << f.DayLog(); // the program folder's root stays open
    for (const char* kept : {"Spool/loop.pdf", "MSpool/x.pdf", "Modelli/t.pdf"})
        EXPECT_FALSE(Exists(f.folder / kept)) << kept;
    EXPECT_EQ(ReadFile(f.folder / "Stampora.cfg").find("<C Log"), 0u);
    for (const char* line : {"Percorso nella cartella Spool del programma: L:\\Spool\\loop.pdf",
                             "Percorso nella cartella MSpool del programma: L:\\MSpool\\x.pdf",
                             "Percorso nella cartella Spool del programma: S:\\loop.pdf",
                             "Percorso nella cartella Modelli del programma: L:\\Modelli\\t.pdf",
                             "Percorso sul file Stampora.cfg del programma: L:\\Stampora.cfg"})
        EXPECT_TRUE(Logged(f, line)) << line << "\n" << f.DayLog();
    // Nothing was dropped into the watched folder to be taken as a spool.
    EXPECT_TRUE(fs::is_empty(f.folder / "Spool"));
}

// Each of the program's own files, aimed at by a script that writes it and
// one that reads it, by its plain name or through a drive linked onto the
// program folder: every attempt fails and every file stays as it was.
TEST(ProgramPlaces, ScriptsReachNoneOfTheProgramsOwnFiles) {
    conversion::RegisterScriptAdapters(); // as the program does at start
    ServiceFixture f;
    fs::create_directory_symlink(f.folder.Path(), f.folder / "programma");
    const fs::path executable = fs::read_symlink("/proc/self/exe");
    const std::string configuration = "<C Log=\"1\" LogDetail=\"1\" MaxLog=\"1000\">"
                                      "<Drive Letter=\"L\" Folder=\"programma\"/>"
                                      "<Drive Letter=\"X\" Folder=\"" +
                                      executable.parent_path().string() + "\"/></C>";
    const std::vector<std::string> targets = {
        "Stampora.cfg",
        "L:\\Stampora.cfg",
        "Spool.inconversione",
        "Spool.temporanei",
        "L:\\Spool.nonarchiviati",
        "Impaginex 2024-03-07.log",
        "X:\\" + executable.filename().string(),
    };
    std::string script = "var L: TStringList; i: Integer; nomi: array of string;&#10;begin&#10;"
                         "L := TStringList.Create;&#10;L.Text := 'sovrascritto';&#10;SetLength(nomi, " +
                         std::to_string(targets.size()) + ");&#10;";
    for (std::size_t i = 0; i < targets.size(); ++i)
        script += "nomi[" + std::to_string(i) + "] := '" + targets[i] + "';&#10;";
    script +=
        "for i := 0 to High(nomi) do&#10;begin&#10;"
        "  try L.SaveToFile(nomi[i]); AddLog('scritto ' + nomi[i]); except AddLog('rifiutato ' + nomi[i]); "
        "end;&#10;"
        "  try L.LoadFromFile(nomi[i]); AddLog('letto ' + nomi[i]); except AddLog('rifiutato ' + nomi[i]); "
        "end;&#10;"
        "end;&#10;"
        "try Document.PDF(0, 0, 'Stampora.cfg'); AddLog('scritto PDF'); except AddLog('rifiutato PDF'); "
        "end;&#10;"
        "L.Free;&#10;end.";
    WriteTemplate(f, SavingTemplate({"L:\\uscite\\doc.pdf"}, "<__sr E=\"2\" P=\"" + script + "\"/>"));

    fs::create_directories(f.folder / "Spool");
    for (const char* own : {"Spool.inconversione", "Spool.temporanei", "Spool.nonarchiviati"})
        WriteFile(f.folder / own, std::string("proprio: ") + own);
    const std::string executableBytes = ReadFile(executable.string());
    auto service = ConvertOne(f, configuration);

    const auto lines = LogMessages(f.DayLog());
    for (const std::string& target : targets)
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "rifiutato " + target), 2) << target << "\n"
                                                                                    << f.DayLog();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "rifiutato PDF"), 1) << f.DayLog();
    EXPECT_EQ(f.DayLog().find("scritto"), std::string::npos);
    EXPECT_EQ(f.DayLog().find("letto "), std::string::npos);
    EXPECT_EQ(ReadFile(f.folder / "Stampora.cfg"), configuration);
    EXPECT_EQ(ReadFile(executable.string()), executableBytes);
    // The marker is the service's own to rewrite; no script wrote into it.
    for (const char* own : {"Spool.inconversione", "Spool.temporanei", "Spool.nonarchiviati"})
        EXPECT_EQ(ReadFile(f.folder / own).find("sovrascritto"), std::string::npos) << own;
    EXPECT_EQ(f.DayLog().find("sovrascritto"), std::string::npos);
}

// A drive on the folder that holds the program folder, and an output and a
// script aimed at second names of own files there: the program folder is
// neither renamed nor removed, no own file is read or written, and each
// refusal is logged with its reason.
TEST(ProgramPlaces, SecondNamesAndTheProgramFolderItselfAreRefusedThroughADriveOnItsParent) {
    conversion::RegisterScriptAdapters();
    ServiceFixture f;
    const fs::path program = fs::path(f.folder.Path()).parent_path();
    const std::string name = program.filename().string();
    fs::create_directories(f.folder / "uscite");
    fs::create_directories(f.folder / "OldSpool");
    WriteFile(f.folder / "OldSpool/cliente.txt", "spool di un altro cliente");
    const std::string configuration = "<C Log=\"1\" LogDetail=\"1\" MaxLog=\"1000\">"
                                      "<Drive Letter=\"P\" Folder=\"" +
                                      program.parent_path().string() +
                                      "\"/><Drive Letter=\"C\" Folder=\"uscite\"/></C>";
    WriteFile(f.folder / "Stampora.cfg", configuration); // for the hard link below
    fs::create_hard_link(f.folder / "Stampora.cfg", f.folder / "uscite/innocuo.pdf");
    fs::create_hard_link(f.folder / "OldSpool/cliente.txt", f.folder / "uscite/copia.txt");
    const std::string script =
        "var L: TStringList;&#10;begin&#10;L := TStringList.Create;&#10;"
        "try RenameFile('P:\\" +
        name +
        "', 'P:\\via'); AddLog('rinominata'); except on E: Exception do "
        "AddLog(E.Message); end;&#10;"
        "try RemoveDir('P:\\" +
        name +
        "'); AddLog('rimossa'); except on E: Exception do AddLog(E.Message); "
        "end;&#10;"
        "try L.LoadFromFile('C:\\copia.txt'); AddLog('letto ' + L.Text); except on E: Exception do "
        "AddLog(E.Message); end;&#10;"
        "try L.SaveToFile('C:\\copia.txt'); AddLog('scritto'); except on E: Exception do AddLog(E.Message); "
        "end;&#10;"
        "L.Free;&#10;end.";
    WriteTemplate(f, SavingTemplate({"C:\\innocuo.pdf"}, "<__sr E=\"2\" P=\"" + script + "\"/>"));
    auto service = ConvertOne(f, configuration);

    const std::string log = f.DayLog();
    EXPECT_TRUE(fs::is_directory(f.folder / "Modelli")) << log;
    EXPECT_FALSE(fs::exists(program.parent_path() / "via"));
    for (const char* line : {"rinominata", "rimossa", "letto ", "scritto"})
        EXPECT_EQ(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_NE(log.find("Percorso sulla cartella del programma o su una che la contiene"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Percorso su un file delle cartelle del programma"), std::string::npos) << log;
    EXPECT_NE(log.find("Percorso sul file Stampora.cfg del programma"), std::string::npos) << log;
    EXPECT_EQ(ReadFile(f.folder / "Stampora.cfg"), configuration);
    EXPECT_EQ(ReadFile(f.folder / "OldSpool/cliente.txt"), "spool di un altro cliente");
}

} // namespace
