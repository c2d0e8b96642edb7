#pragma once
// The conversion engine: one per batch of spool files. It reads a spool file
// (header values and body), recognises the templates that apply to it,
// converts the body with each of them and files the spool away.
//
// The members are grouped by concept, each group defined in a file of its own:
// creation and logging (UDmMotore.cpp), reading spool files
// (SpoolReading.cpp), pages and fields (SpoolPages.cpp), the per-file driver
// and filing (ConvertSpoolFile.cpp), recognition rules and recognition
// (TemplateRecognition.cpp), row types (RowTypeDetection.cpp), the group of a
// user (UserGroup.cpp), the per-template state and sub-engines
// (TemplateState.cpp), conversion with one template (TemplateConversion.cpp),
// printer sessions (PrinterSession.cpp), direct print (DirectPrint.cpp), the
// pre-transformation (PreTransform.cpp).
//
// The engine is its eight rule tables (TEngineTables: CDSRiconoscimento,
// CDSControllo, ...) and its detail area (TDetailArea: T, L, R, B, ST, SL,
// SR, SB), so both read as the engine's own fields.
#include "conversion/EngineTables.h"
#include "conversion/LogSink.h"
#include "conversion/compose/ComposedElement.h"
#include "conversion/pretransform/OperationEvaluation.h"
#include "conversion/scripts/UDmScript.h"
#include "conversion/spool/LineField.h"
#include "conversion/spool/SpoolLines.h"
#include "conversion/spool/UnfiledSpools.h"
#include "conversion/templates/TemplateSettings.h"
#include "core/NameValueList.h"
#include "core/Object.h"
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/barcode/ZorvBarcode.h"
#include "pageengine/layers/shape/ZorvShape.h"
#include "pageengine/layers/text/ZorvGraphicText.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace conversion {

// The spool body: lines are taken from its front page by page; the body as
// read and the body being converted share one buffer.
using TBodyLines = TSpoolLines;

// The columns da to a (CutLineField) of line top of any list of lines (the
// body, a page); empty text when the line does not exist.
template <typename Lines> std::string ExtractField(const Lines& lines, int top, int da, int a) {
    if (top < 0 || static_cast<std::size_t>(top) >= lines.size())
        return {};
    return CutLineField(lines[static_cast<std::size_t>(top)], da, a);
}

// What one document type asks of its output operation, with the values of
// the conversion it runs in.
struct TOperationRequest {
    std::string Operation; // "Stampa", "Salva", "Stampa_Fascicolata", "Stampa_Chimica"
    std::string DocName;
    std::string StreamName;
    std::string Revision;
    std::string Title;
    std::string Autor;
    std::string Subject;
    std::string WritePassw;
    std::string OpenPassw;
    std::string OperationScript;
    int DetailCount = 0;
    int TiffQuality = 0;
};

class TDMMotore : public core::TObject, public TEngineTables, public TDetailArea {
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
    // A file converted earlier that could not be filed is not converted
    // again: only its filing is retried.
    void ConvertSpoolFile(pageengine::TZorvPaintBox& box, const std::string& fileName);
    // False, with the line naming the file written, when it stays where it is.
    bool MoveSpoolFile(const std::string& fileName, const std::string& folder);
    // The service's record of converted files not yet filed; the engine's
    // own when no service object exists.
    TUnfiledSpools& UnfiledSpools();
    std::vector<std::string> ListFiles(const std::string& folder, const std::string& mask) const;

    // --- The template being converted (TemplateState.cpp) ---------------------
    core::TStringList MasterValues;                         // master field texts
    core::TStringList ChangeMemory;                         // key=text reference values of "CAMBIA" rules
    TPreTransformSettings PreTransformSettings;             // the template's, as read
    int CL = 0;                                             // the template's characters per line
    std::unique_ptr<pageengine::TZorvPaintBox> OwnPaintBox; // a sub-engine's own document

    // Detail area 0 and the seven per-template tables empty; a fault is logged.
    void ResetTemplateState();
    // Turns a new engine into a sub-engine that converts lines on its own document.
    void PrepareSubEngine(const core::TStringList& lines);
    // A sub-engine document's error report, written as a detail line.
    void PaintBoxLog(core::TObject& sender, const std::string& message);

    // --- Recognition rules and recognition (TemplateRecognition.cpp) ---------
    // The password templates are opened with: the service's setting, or the
    // built-in one when no service object exists.
    std::string TemplatePassword() const;
    void LoadTemplates();
    void LoadTemplateRules(const std::string& fileName);
    void CacheTemplateRules();
    bool TemplatesCached() const;
    bool LoadOptimized() const;
    void RecognizeTemplates(std::vector<std::string>& list);
    void MatchTemplates(const TRecognitionTable& rules, std::vector<std::string>& list);
    // The row type of a detail line (RowTypeDetection.cpp).
    int DetectRowType(const std::string& line);
    // The user's group; "AZIENDA" when no service object exists (UserGroup.cpp).
    std::string GroupOfUser(const std::string& user) const;

    // --- Conversion with one template (TemplateConversion.cpp) ---------------
    void ConvertWithTemplate(pageengine::TZorvPaintBox& box, const std::string& templateName);

    // --- Composition (PageComposition.cpp, TextElements.cpp) -----------------
    core::TStringList FirstPageLines; // the current document's first page
    core::TStringList DocumentLines;  // its pages, each last line ending with a form feed
    float RowPitch = 1;               // distance between detail rows
    TScriptCache ScriptCache;         // the template's scripts, read once
    // The template's four scripts: page, detail row, document, operation.
    std::string Scripts[4];
    // SB - ST of the template: the detail rows of a page less one.
    int DetailCount() const {
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(SB) - ST, INT_MIN, INT_MAX));
    }

    // The page loop over Body with rp rows per page.
    void ComposePages(pageengine::TZorvPaintBox& box, int rp, TComposedElements& pageElements,
                      TComposedElements& detailElements);
    void PlaceMasterElement(pageengine::TZorvPaintBox& box, const core::TStringList& pageLines,
                            TComposedElement& element);
    void PlaceDetailElement(pageengine::TZorvPaintBox& box, const std::string& line, int rowType, double y,
                            int rowIndex, TComposedElement& element);
    pageengine::TZorvGraphicText& CreateTextLayer(pageengine::TZorvPaintBox& box, const std::string& name,
                                                  std::string text, const pageengine::TLocation& location,
                                                  const pageengine::TSourceRect& sourceRect,
                                                  const platform::canvas::TFont& font, int angle,
                                                  int dilatation, bool visible, bool trimText,
                                                  bool fillWithZero, unsigned char alignment, int rowType);

    // --- Shape, image and barcode elements (GraphicElements.cpp and the
    // ShapeElements, ImageElements and BarcodeElements files) -----------------
    void PlaceGraphicMasterElement(pageengine::TZorvPaintBox& box, const core::TStringList& pageLines,
                                   TComposedElement& element);
    void PlaceGraphicDetailElement(pageengine::TZorvPaintBox& box, const std::string& line, double y,
                                   int rowIndex, TComposedElement& element);
    // Each returns the new layer, already on the current page of box.
    pageengine::TZorvShape& CreateShapeLayer(pageengine::TZorvPaintBox& box, const std::string& name,
                                             const pageengine::TLocation& location,
                                             const platform::canvas::TBrush& brush,
                                             const platform::canvas::TPen& pen, int shapeType, int angle);
    // A failure to bind the picture or set its transparency and angle is
    // logged ("MI1. "); the layer still takes the name and location.
    pageengine::TZorvImage& CreateImageLayer(pageengine::TZorvPaintBox& box, const std::string& name,
                                             const pageengine::TLocation& location, int resourceIndex,
                                             int transparency, int angle);
    // A failure to draw the symbol leaves the layer without one.
    pageengine::TZorvBarcode& CreateBarcodeLayer(pageengine::TZorvPaintBox& box, const std::string& name,
                                                 const std::string& text,
                                                 const pageengine::TLocation& location, int angle);

    // --- Breaks and delivery (BreakCheck.cpp, DocumentOutput.cpp) -------------
    bool CheckBreak(const core::TStringList& page);
    // Runs the document script and delivers; a failure is logged with its bare message.
    void DeliverDocument(pageengine::TZorvPaintBox& box);
    void OutputDocument(pageengine::TZorvPaintBox& box, const core::TStringList& firstPageLines,
                        const core::TStringList& documentLines, const std::string& operationScript,
                        int detailCount);

    // --- Output operations (OutputOperation.cpp, SaveOperation.cpp) -----------
    // Native paths written for the spool being converted; a second document
    // expanding to one of them is written under a free name.
    std::set<std::string> SavedFiles;
    std::string ProgramFolder;
    void RunOperation(pageengine::TZorvPaintBox& box, const core::TStringList& lines,
                      const TOperationRequest& request);
    void SaveDocument(pageengine::TZorvPaintBox& box, const TOperationRequest& request);
    // Fills the "PageNumber" layers (PageNumbering.cpp).
    void NumberPages(pageengine::TZorvPaintBox& box);
    // The native path of a Windows file name through the service's drive table.
    std::string MapOutputPath(const std::string& windowsName) const;

    // --- Pre-transformation (PreTransform.cpp) ----------------------------------
    // Re-flows Body by PreTransformSettings, CL and the operation tables; rp
    // is the rows per input page. A failure raises core::Exception and leaves
    // in Body what the run had not yet taken.
    void PreTransform(int rp);
    TResultOperations EvaluatePageOperations(const core::TStringList& page);
    TResultOperations EvaluateLineOperations(const std::string& line);

    // --- Printer sessions (PrinterSession.cpp) -----------------------------------
    // Applies a session file to the process's printer; false, with the line
    // written, when the file is missing or faulty.
    // "Stampa": the document as one print job (PrintOperation.cpp).
    void PrintDocument(pageengine::TZorvPaintBox& box, const TOperationRequest& request);
    // "Stampa_Fascicolata" and "Stampa_Chimica" (TemplatePrints.cpp).
    void PrintWithTemplates(pageengine::TZorvPaintBox& box, const core::TStringList& lines,
                            const TOperationRequest& request);
    bool LoadPrinterSession(const std::string& fileName);
    // The file (native path) of a printer session named by its text.
    std::string SessionPath(const std::string& session) const;

    // --- Direct print ------------------------------------------------------------
    // Prints the body as plain fixed-pitch text through the session of the
    // spool's user.
    void DirectPrint(pageengine::TZorvPaintBox& box);
    // The printer session of a user: of the user, else of the user's group,
    // else of "AZIENDA"; empty without a service object.
    std::string SessionOfUser(const std::string& user) const;

private:
    void SetHeader(const std::string& headerText);
    // Files the document output delivered; those that cannot be moved are
    // remembered instead of being converted again.
    void FileConverted(const std::string& fileName, const std::string& folder);
    void ForgetUnfiled(const std::string& fileName);
    TLogSink& log_;
    TUnfiledSpools ownUnfiledSpools_;
};

} // namespace conversion
