#pragma once
// The conversion engine: one per batch of spool files. It reads a spool file
// (header values and body), recognises the templates that apply to it,
// converts the body with each of them and files the spool away.
//
// The members are grouped by concept, each group defined in a file of its own:
// creation and logging (UDmMotore.cpp), reading spool files
// (SpoolReading.cpp), pages and fields (SpoolPages.cpp), the per-file driver
// and filing (ConvertSpoolFile.cpp), recognition and template conversion
// (TemplateRecognition.cpp), direct print (DirectPrint.cpp), the
// pre-transformation (PreTransform.cpp).
#include "conversion/EngineTables.h"
#include "conversion/LogSink.h"
#include "conversion/OperationEvaluation.h"
#include "conversion/TemplateSettings.h"
#include "core/NameValueList.h"
#include "core/Object.h"
#include "pageengine/ZorvPaintBox.h"

#include <deque>
#include <string>
#include <vector>

namespace conversion {

// The spool body: lines are taken from its front page by page, so it is a
// deque rather than a vector.
using TBodyLines = std::deque<std::string>;

// Characters da+1 to a+1 of a line (0-based, inclusive columns), as far as
// the line reaches.
std::string ExtractColumns(const std::string& line, int da, int a);

// The same of line top of any list of lines (the body, a page); empty text
// when the line does not exist.
template <typename Lines> std::string ExtractField(const Lines& lines, int top, int da, int a) {
    if (top < 0 || static_cast<std::size_t>(top) >= lines.size())
        return {};
    return ExtractColumns(lines[static_cast<std::size_t>(top)], da, a);
}

class TDMMotore : public core::TObject {
public:
    // programFolder holds "Spool", "MSpool", "OldSpool", "Bin" and "Modelli";
    // the engine's lines go to log.
    TDMMotore(TLogSink& log, const std::string& programFolder);
    ~TDMMotore() override;
    TDMMotore(const TDMMotore&) = delete;
    TDMMotore& operator=(const TDMMotore&) = delete;

    // --- Folders, each with its trailing "/" ------------------------------
    std::string BinPath;
    std::string TemplatePath;
    std::string UnrecognizedPath; // "MSpool"
    std::string DonePath;         // "OldSpool"

    // --- The spool file being converted -----------------------------------
    std::string SpoolFileName; // its path
    core::TStringList Header;  // the header's name=value pairs
    std::string Utente;
    std::string DatiUtente;
    std::string Modulo;
    std::string NomeLavoro;
    int RighePerPagina = 70;
    int CaratteriPerRiga = 0;
    TBodyLines Body;         // consumed page by page during a conversion
    TBodyLines PristineBody; // the body as read

    // --- The template being converted --------------------------------------
    TEngineTables Tables;
    TTemplateSettings Settings;
    core::TStringList ChangeMemory; // reference values of "CAMBIA" rules, key=text

    bool IsMain = true;
    bool Debug = false; // debug lines are written; set by the service after creation

    // --- Logging -----------------------------------------------------------
    void Log(int level, const std::string& message);
    void DebugLog(const std::string& message);
    // The service's setting; false when no service object exists.
    bool PrintServer() const;

    // --- Reading spool files -----------------------------------------------
    // Both throw core::ReadError when the file cannot be opened or read.
    void ReadBinarySpool(const std::string& fileName);
    void ReadTextSpool(const std::string& fileName);

    // --- Pages ---------------------------------------------------------------
    // Moves the next page of Body into page; rp is the rows per page.
    bool NextPage(core::TStringList& page, int rp, bool& lastPage);

    // --- Per-file driver and filing ------------------------------------------
    void ConvertSpoolFile(pageengine::TZorvPaintBox& box, const std::string& fileName);
    void MoveSpoolFile(const std::string& fileName, const std::string& folder);
    std::vector<std::string> ListFiles(const std::string& folder, const std::string& mask) const;

    // --- Templates -------------------------------------------------------------
    void LoadTemplates();
    void RecognizeTemplates(std::vector<std::string>& list);
    void ConvertWithTemplate(pageengine::TZorvPaintBox& box, const std::string& templateName);

    // --- Pre-transformation ------------------------------------------------------
    // Re-flows Body by the template's pre-transformation settings and
    // operation tables; rp is the rows per input page. A failure raises
    // core::Exception and leaves in Body what the run had not yet taken.
    void PreTransform(int rp);
    TResultOperations EvaluatePageOperations(const core::TStringList& page);
    TResultOperations EvaluateLineOperations(const std::string& line);

    // --- Direct print ------------------------------------------------------------
    void DirectPrint(pageengine::TZorvPaintBox& box);

private:
    void SetHeader(const std::string& headerText);
    TLogSink& log_;
};

} // namespace conversion
