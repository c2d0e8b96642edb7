#pragma once
// An engine on a scratch folder with a service whose log keeps its lines, and
// templates written as plain XML and packed at test time.
#include "../EngineTestSupport.h"
#include "../templates/TemplateFixtures.h"
#include "conversion/ServiceHost.h"
#include "conversion/UDmMotore.h"
#include "pageengine/layers/text/ZorvGraphicText.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_compose {

class LoggingService : public conversion::TServiceHost {
public:
    void WriteLog(int level, const std::string& message) override { Lines.push_back(message); }
    bool Logged(const std::string& text) const {
        for (const std::string& line : Lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> Lines;
};

// A field element of a page ("__f") or detail ("__fd") with its required
// attributes; extra attributes follow.
inline std::string Field(const std::string& kind, const std::string& name, int top, int sl, int sr,
                         const std::string& extra = "") {
    return "<" + kind + " N=\"" + name + "\" A=\"0\" T=\"" + std::to_string(top) +
           "\" L=\"10\" R=\"300\" B=\"" + std::to_string(top + 20) + "\" ST=\"0\" SL=\"" +
           std::to_string(sl) + "\" SR=\"" + std::to_string(sr) +
           "\" SB=\"0\" BC=\"0\" BS=\"1\" PC=\"0\" PS=\"0\" PM=\"4\" PW=\"1\" FC=\"0\" FO=\"0\" FH=\"-13\" "
           "FN=\"Arial\" FY=\"0\" FS=\"10\" " +
           extra + "/>";
}

inline std::string FixedText(const std::string& kind, const std::string& name, const std::string& text,
                             const std::string& extra = "") {
    return "<" + kind + " N=\"" + name + "\" A=\"0\" TX=\"" + text +
           "\" T=\"1000\" L=\"10\" R=\"300\" B=\"1020\" BC=\"0\" BS=\"1\" PC=\"0\" PS=\"0\" PM=\"4\" "
           "PW=\"1\" "
           "FC=\"0\" FO=\"0\" FH=\"-13\" FN=\"Arial\" FY=\"0\" FS=\"10\" " +
           extra + "/>";
}

// A document type that saves to docName.
inline std::string SaveType(int rowType, const std::string& docName, const std::string& extra = "",
                            const std::string& conditions = "") {
    return "<__ot R=\"" + std::to_string(rowType) + "\" O=\"Salva\" D=\"" + docName + "\" S=\"\" " + extra +
           ">" + conditions + "</__ot>";
}

inline std::string Rule(const std::string& element, int rowType, int n, const std::string& ifText,
                        const std::string& function, int top, int da, int a, const std::string& op,
                        const std::string& value) {
    return "<" + element + " R=\"" + std::to_string(rowType) + "\" N=\"" + std::to_string(n) + "\" I=\"" +
           ifText + "\" F=\"" + function + "\" T=\"" + std::to_string(top) + "\" D=\"" + std::to_string(da) +
           "\" A=\"" + std::to_string(a) + "\" O=\"" + op + "\" V=\"" + value + "\"/>";
}

// A template root with rp rows per page and a page of 794 x 1123.
inline std::string Composed(const std::string& children, int rp, const std::string& attributes = "") {
    return "<?xml version=\"1.0\"?><T SF=\"1\" SL=\"1\" MF=\"1\" ML=\"1\" RP=\"" + std::to_string(rp) +
           "\" PD=\"0\" PW=\"794\" PH=\"1123\" " + attributes + ">" + children + "</T>";
}

struct Engine {
    testsupport::ScratchFolder folder;
    LoggingService service;
    std::unique_ptr<conversion::TDMMotore> engine;
    pageengine::TZorvPaintBox box;

    Engine() {
        std::filesystem::create_directories(folder / "Modelli");
        engine = std::make_unique<conversion::TDMMotore>(service, folder.Path());
        engine->Debug = true;
        service.PathMap.ProgramFolder = folder.Path();
        service.PathMap.Add("C", folder / "C");
    }
    // Converts body (pages of lines joined by CR LF, "\f" ending a page) with
    // the template xml; rp rows per page.
    void Convert(const std::string& xml, const std::vector<std::string>& lines,
                 const std::string& user = "rossi") {
        testing_templates::WriteTemplate(folder / "Modelli/t.zvg", xml);
        engine->Utente = user;
        engine->Body.assign(lines.begin(), lines.end());
        box.Clear(true);
        engine->ConvertWithTemplate(box, "t.zvg");
    }
    std::string Out(const std::string& name) const { return folder / ("C/" + name); }
};

inline const pageengine::TZorvGraphicText* TextLayer(const pageengine::TZorvPaintBox& box, int page,
                                                     const std::string& name) {
    const int index = box.LayerIndexOfNamePage(page, name);
    return index < 0 ? nullptr : dynamic_cast<const pageengine::TZorvGraphicText*>(&box.Layer(page, index));
}

} // namespace testing_compose
